/*
 * Three coroutine players step through a list and wait between entries. SpriteFX and ColorStrobber
 * start theirs when enabled and stop it when disabled through the id in _routine, so enabling them
 * again begins at the first entry. LineAnimator starts once in Start and keeps no id. Each player
 * ends at once when its target or its list is missing.
 */
#include "fx/FrameAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace kelvane {

ENGINE_TYPE(SpriteFX, engine::Behaviour) {
    t.Field("spriteRenderer", &SpriteFX::spriteRenderer)
        .Field("secPerFrame", &SpriteFX::secPerFrame)
        .Field("loop", &SpriteFX::loop)
        .Field("sprites", &SpriteFX::sprites);
}
ENGINE_TYPE(SpriteFXRealtime, SpriteFX) {}
ENGINE_TYPE(LineAnimator, engine::Behaviour) {
    t.Field("lineRenderer", &LineAnimator::lineRenderer)
        .Field("textures", &LineAnimator::textures)
        .Field("secPerFrame", &LineAnimator::secPerFrame)
        .Field("loop", &LineAnimator::loop);
}
ENGINE_TYPE(ColorStrobber, engine::Behaviour) {
    t.Field("targetGraphic", &ColorStrobber::targetGraphic)
        .Field("strobeColors", &ColorStrobber::strobeColors)
        .Field("timeBetweenColors", &ColorStrobber::timeBetweenColors);
}

void SpriteFX::OnEnable() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    _routine = StartCoroutine(Play());
}

void SpriteFX::OnDisable() {
    if (_routine != 0) StopCoroutine(_routine);
    _routine = 0;
}

// The renderer and the frame count are read once at the start, so sprites must not shrink while
// this plays. secPerFrame and loop are read on each pass, so changes to them take effect during
// play.
engine::Routine SpriteFX::Play() {
    engine::SpriteRenderer* r = spriteRenderer.get();
    if (!r || sprites.empty()) co_return;
    const int n = static_cast<int>(sprites.size());
    for (_frame = 0;;) {
        r->sprite = sprites[static_cast<size_t>(_frame)];
        if (realtime())
            co_await engine::WaitForSecondsRealtime(secPerFrame);
        else
            co_await engine::WaitForSeconds(secPerFrame);
        // With three sprites _frame runs 0, 1, 2. Then loop takes it back to 0; without loop it
        // stays at 2, and that sprite remains on the renderer. The last frame is waited out in
        // either case.
        if (_frame + 1 < n)
            ++_frame;
        else if (loop)
            _frame = 0;
        else
            break;
    }
    // Cleared so that OnDisable does not try to stop a routine that has already ended.
    _routine = 0;
}

void LineAnimator::Start() {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    StartCoroutine(Play());
}

engine::Routine LineAnimator::Play() {
    engine::LineRenderer* line = lineRenderer.get();
    if (!line || textures.empty()) co_return;
    engine::Material* m = line->InstanceMaterial();
    for (size_t i = 0;;) {
        m->SetTexture("_MainTex", textures[i]);
        co_await engine::WaitForSeconds(secPerFrame);
        // The size is read anew at each step, unlike in SpriteFX::Play. Without loop the last
        // texture stays on the material.
        if (i + 1 < textures.size())
            ++i;
        else if (loop)
            i = 0;
        else
            co_return;
    }
}

void ColorStrobber::OnEnable() { _routine = StartCoroutine(Strobe()); }

void ColorStrobber::OnDisable() {
    // The graphic keeps whichever colour it had at this moment; nothing here puts an earlier one
    // back.
    if (_routine != 0) StopCoroutine(_routine);
    _routine = 0;
}

engine::Routine ColorStrobber::Strobe() {
    engine::Graphic* g = targetGraphic.get();
    if (!g || strobeColors.empty()) co_return;
    // Three colours give the indices 0, 1, 2, 0 and so on. The loop has no exit of its own, so it
    // runs until the coroutine is stopped, and the list must not be emptied meanwhile because its
    // size is the divisor.
    for (size_t i = 0;; i = (i + 1) % strobeColors.size()) {
        g->color = strobeColors[i];
        co_await engine::WaitForSecondsRealtime(timeBetweenColors);
    }
}

}  // namespace kelvane
