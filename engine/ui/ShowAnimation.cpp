/*
 * Plays an entrance each time the component is enabled: the element jumps to an offset from its
 * resting place and tweens back, while a CanvasGroup on the same object, if there is one, fades
 * in. Awake must run before Play, because it records the resting position.
 */
#include "engine/ui/ShowAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_TYPE(ShowAnimation, Behaviour) {
    t.Field("fromAlpha", &ShowAnimation::fromAlpha)
        .Field("offset", &ShowAnimation::offset)
        .Field("duration", &ShowAnimation::duration, FieldRange::AtLeast(0))
        .Field("delay", &ShowAnimation::delay, FieldRange::AtLeast(0))
        .Field("ease", &ShowAnimation::ease)
        .Field("ignoreTimeScale", &ShowAnimation::ignoreTimeScale)
        .Method("Play", &ShowAnimation::Play);
}

void ShowAnimation::Awake() {
    RectTransform* rt = EnsureRectTransform(gameObject());
    _rest = rt->anchoredPosition;
    _hasRest = true;
}

void ShowAnimation::OnEnable() { Play(); }

void ShowAnimation::OnDisable() {
    Tween::cancel(_moveId);
    Tween::cancel(_fadeId);
    // Restores the resting place in case the tween was cut short; the group's alpha is not
    // restored.
    if (auto* rt = GetComponent<RectTransform>(); rt && _hasRest) rt->SetAnchoredPosition(_rest);
}

void ShowAnimation::Play() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Stops a running entrance so two tweens never drive the same value.
    Tween::cancel(_moveId);
    Tween::cancel(_fadeId);
    // Starting from _rest, not the current position, keeps repeated plays from drifting. The
    // element waits here during the delay.
    rt->SetAnchoredPosition(_rest + offset);
    _moveId = Tween::moveAnchored(rt, _rest, duration).setEase(ease).setDelay(delay).setIgnoreTimeScale(ignoreTimeScale).id;
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->alpha = fromAlpha;
        _fadeId = Tween::alpha(group, 1.0f, duration).setEase(Ease::Linear).setDelay(delay).setIgnoreTimeScale(ignoreTimeScale).id;
    }
}

}  // namespace engine
