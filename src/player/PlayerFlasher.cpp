/*
 * Repeats a sprite flash for as long as at least one caller holds the flashing switch. The first
 * Flash starts the loop and the StopFlash that releases the last hold ends it; after two Flash
 * calls, one StopFlash leaves it running.
 */
#include "player/PlayerFlasher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Reflect.h"
#include "fx/FlashSprite.h"

namespace kelvane::Player {

ENGINE_TYPE(PlayerFlasher, engine::Behaviour) {
    t.Field("flasher", &PlayerFlasher::flasher).Method("Flash", &PlayerFlasher::Flash).Method("StopFlash", &PlayerFlasher::StopFlash);
}

void PlayerFlasher::Flash() {
    isFlashing.Flip();
    // The id check keeps a nested call from starting a second loop.
    if (isFlashing.value() && flashCoroutine == 0) flashCoroutine = StartCoroutine(FlashLoop());
}

void PlayerFlasher::StopFlash() {
    isFlashing.UnFlip();
    if (!isFlashing.value() && flashCoroutine != 0) {
        StopCoroutine(flashCoroutine);
        flashCoroutine = 0;
    }
}

engine::Routine PlayerFlasher::FlashLoop() {
    for (;;) {
        if (FlashSprite* f = flasher.get()) f->Flash();
        co_await engine::WaitForSeconds(kFlashPeriod);
    }
}

void PlayerFlasher::OnDisable() {
    // If only this component is disabled, the id is kept so that StopFlash can still end the loop.
    if (!gameObject()->activeInHierarchy()) flashCoroutine = 0;  // the loop stopped with the object
}

}  // namespace kelvane::Player
