/*
 * Each tweener keeps the id of its latest tween and cancels it before starting another, so a Hide
 * in the middle of a Show replaces it instead of running against it. MoveTween works between a
 * recorded resting place and an offset from it, ScaleTween between its start scale and 1, and
 * AlphaTween between alpha 0 and 1. Every tween is told to ignore the time scale.
 */
#include "ui/UITweener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace kelvane::UI {

ENGINE_TYPE(UITweener, engine::Behaviour) { t.Field("duration", &UITweener::duration, engine::FieldRange::AtLeast(0)); }
ENGINE_TYPE(MoveTween, UITweener) {
    t.Field("easeType", &MoveTween::easeType)
        .Field("entranceFrom", &MoveTween::entranceFrom)
        .Field("moveAmount", &MoveTween::moveAmount)
        .Field("rectTransform", &MoveTween::rectTransform);
}
ENGINE_TYPE(ScaleTween, UITweener) {
    t.Field("easeType", &ScaleTween::easeType)
        .Field("startScaleX", &ScaleTween::startScaleX)
        .Field("startScaleY", &ScaleTween::startScaleY);
}
ENGINE_TYPE(AlphaTween, UITweener) { t.Field("canvasGroup", &AlphaTween::canvasGroup); }

// ScaleTween and AlphaTween override Awake, so they call this one themselves; another subclass
// with its own Awake has to do the same.
void UITweener::Awake() { engine::Tween::init(50000); }

void MoveTween::Start() { Init(); }

// Returns false without a RectTransform, and the callers then do nothing. The position found on
// the first successful call becomes the resting place, so nothing may have moved the element
// before it; the flag keeps later calls from recording a hidden or halfway position. Resting at
// (0, 50) with Up and a moveAmount of 300, the element hides at (0, 350).
bool MoveTween::Init() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    if (!rectTransform) return false;
    if (!_initialised) {
        _initialised = true;
        moveVector = DirectionVector(entranceFrom, moveAmount);
        startPosition = rectTransform->anchoredPosition;
    }
    return true;
}

void MoveTween::Show() {
    if (!Init()) return;
    engine::Tween::cancel(_tweenID);
    _tweenID = engine::Tween::moveAnchored(rectTransform.get(), startPosition, duration)
                   .setEase(easeType)
                   .setIgnoreTimeScale(true)
                   .id;
}

void MoveTween::Hide() {
    if (!Init()) return;
    engine::Tween::cancel(_tweenID);
    _tweenID = engine::Tween::moveAnchored(rectTransform.get(), startPosition + moveVector, duration)
                   .setEase(easeType)
                   .setIgnoreTimeScale(true)
                   .id;
}

void MoveTween::SetOff() {
    if (!Init()) return;
    // A tween left running would go on moving the element away from the position set below.
    engine::Tween::cancel(_tweenID);
    _tweenID = 0;
    rectTransform->SetAnchoredPosition(startPosition + moveVector);
}

void ScaleTween::Awake() {
    UITweener::Awake();
    // The element begins at its hidden scale, so the first Show has something to grow from.
    transform()->SetLocalScale({startScaleX, startScaleY, 1});
}

void ScaleTween::Show() {
    engine::Tween::cancel(_tweenID);
    _tweenID = engine::Tween::scale(gameObject(), {1, 1, 1}, duration).setEase(easeType).setIgnoreTimeScale(true).id;
}

void ScaleTween::Hide() {
    engine::Tween::cancel(_tweenID);
    _tweenID = engine::Tween::scale(gameObject(), {startScaleX, startScaleY, 1}, duration)
                   .setEase(easeType)
                   .setIgnoreTimeScale(true)
                   .id;
}

void AlphaTween::Awake() {
    UITweener::Awake();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

// Without a canvas group this starts no tween, and the id stays 0.
void AlphaTween::FadeTo(float alpha) {
    engine::Tween::cancel(_tweenID);
    _tweenID = 0;
    if (canvasGroup) _tweenID = engine::Tween::alpha(canvasGroup.get(), alpha, duration).setIgnoreTimeScale(true).id;
}

void AlphaTween::Show() { FadeTo(1); }
void AlphaTween::Hide() { FadeTo(0); }

void AlphaTween::SetOff() {
    engine::Tween::cancel(_tweenID);
    _tweenID = 0;
    if (canvasGroup) canvasGroup->alpha = 0;
}

}  // namespace kelvane::UI
