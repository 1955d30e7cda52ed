/*
 * Flash runs a coroutine that alternates the renderer's material between the flash look and the
 * original that Resolve remembered. flashRoutine ties the methods together: StopFlash uses it to
 * cancel the coroutine and put the original material back, and both Flash and OnDisable go through
 * StopFlash.
 */
#include "fx/FlashSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace kelvane {

ENGINE_TYPE(FlashSprite, engine::Behaviour) {
    t.Field("sprite", &FlashSprite::sprite)
        .Field("flashMaterial", &FlashSprite::flashMaterial)
        .Field("duration", &FlashSprite::duration, engine::FieldRange::AtLeast(0))
        .Field("numRepeats", &FlashSprite::numRepeats)
        .Method("Flash", &FlashSprite::Flash)
        .Method("StopFlash", &FlashSprite::StopFlash);
}

void FlashSprite::Resolve() {
    if (_resolved) return;
    // Only the first call looks anything up. The material is thus remembered before a flash can
    // replace it, and one assigned to the renderer later is not picked up.
    _resolved = true;
    spriteRenderer = sprite ? sprite.get() : GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* r = spriteRenderer.get()) originalMaterial = r->material;
}

void FlashSprite::Start() { Resolve(); }

void FlashSprite::Flash() {
    // A flash asked for before the first frame still finds its renderer.
    Resolve();
    // Ending the old flash first keeps two coroutines from writing the same material in turn.
    StopFlash();
    if (!gameObject()->activeSelf() || !spriteRenderer) return;
    flashRoutine = StartCoroutine(FlashRoutine());
}

engine::Routine FlashSprite::FlashRoutine() {
    engine::Material* flash = flashMaterial ? flashMaterial : engine::Material::FlashWhite();
    // With duration 0.1 and numRepeats 2, the flash look shows from 0 to 0.1 s and from 0.2 to 0.3
    // s, and the routine ends after about 0.4 s.
    for (int32_t i = 0; i < numRepeats; ++i) {
        if (engine::SpriteRenderer* r = spriteRenderer.get()) r->material = flash;
        co_await engine::WaitForSeconds(duration);
        if (engine::SpriteRenderer* r = spriteRenderer.get()) r->material = originalMaterial;
        co_await engine::WaitForSeconds(duration);
    }
    flashRoutine = 0;
}

void FlashSprite::StopFlash() {
    if (flashRoutine == 0) return;
    StopCoroutine(flashRoutine);
    flashRoutine = 0;
    if (engine::SpriteRenderer* r = spriteRenderer.get()) r->material = originalMaterial;
}

void FlashSprite::OnDisable() { StopFlash(); }

}  // namespace kelvane
