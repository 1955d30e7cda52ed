/*
 * Animates a panel between its shown and hidden looks by fading, sliding or scaling. SetOff jumps
 * to the hidden look at once, while Show and Hide start a tween towards their end state from
 * wherever the object is now. Each of them goes through CancelRunning first, and the id of a new
 * tween is kept for the next cancel.
 */
#include "ui/extensions/PanelTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace kelvane::UIExtensions {

ENGINE_TYPE(PanelTransition, engine::Behaviour) { t.Field("duration", &PanelTransition::duration, engine::FieldRange::AtLeast(0)); }
ENGINE_TYPE(AlphaTransition, PanelTransition) { t.Field("cg", &AlphaTransition::cg); }
ENGINE_TYPE(MoveTransition, PanelTransition) {
    t.Field("easeType", &MoveTransition::easeType)
        .Field("entranceFrom", &MoveTransition::entranceFrom)
        .Field("moveAmount", &MoveTransition::moveAmount)
        .Field("rt", &MoveTransition::rt);
}
ENGINE_TYPE(ScaleTransition, PanelTransition) {
    t.Field("easeType", &ScaleTransition::easeType).Field("scaleWhenHidden", &ScaleTransition::scaleWhenHidden);
}

void PanelTransition::CancelRunning() {
    engine::Tween::cancel(_tweenID);
    _tweenID = 0;
}

void AlphaTransition::Awake() {
    if (!cg) cg = GetComponent<engine::CanvasGroup>();
}

void AlphaTransition::SetOff() {
    CancelRunning();
    // Alpha runs from 0 when hidden to 1 when shown, whatever value was authored.
    if (cg) cg->alpha = 0;
}

void AlphaTransition::Show() {
    CancelRunning();
    if (cg) _tweenID = engine::Tween::alpha(cg.get(), 1, duration).setIgnoreTimeScale(true).id;
}

void AlphaTransition::Hide() {
    CancelRunning();
    if (cg) _tweenID = engine::Tween::alpha(cg.get(), 0, duration).setIgnoreTimeScale(true).id;
}

// The authored position is the shown one, and the hidden one lies _moveVector away. With a start
// of (10, 20) and a vector of (0, 50), SetOff places it at (10, 70) and Show slides it back to
// (10, 20). Both are read once here, so later changes to entranceFrom or moveAmount have no
// effect.
void MoveTransition::Awake() {
    if (!rt) rt = engine::EnsureRectTransform(gameObject());
    _startPosition = rt->anchoredPosition;
    _moveVector = UI::DirectionVector(entranceFrom, moveAmount);
}

void MoveTransition::SetOff() {
    CancelRunning();
    if (rt) rt->SetAnchoredPosition(_startPosition + _moveVector);
}

void MoveTransition::MoveTo(engine::Vector2 to) {
    CancelRunning();
    if (rt) _tweenID = engine::Tween::moveAnchored(rt.get(), to, duration).setEase(easeType).setIgnoreTimeScale(true).id;
}

void MoveTransition::Show() { MoveTo(_startPosition); }
void MoveTransition::Hide() { MoveTo(_startPosition + _moveVector); }

// Only x and y shrink; z stays 1. Show goes to a scale of 1 on all axes, so an authored scale
// other than 1 is not restored.
void ScaleTransition::SetOff() {
    CancelRunning();
    transform()->SetLocalScale({scaleWhenHidden.x, scaleWhenHidden.y, 1});
}

void ScaleTransition::ScaleTo(engine::Vector3 to) {
    CancelRunning();
    _tweenID = engine::Tween::scale(gameObject(), to, duration).setEase(easeType).setIgnoreTimeScale(true).id;
}

void ScaleTransition::Show() { ScaleTo({1, 1, 1}); }
void ScaleTransition::Hide() { ScaleTo({scaleWhenHidden.x, scaleWhenHidden.y, 1}); }

}  // namespace kelvane::UIExtensions
