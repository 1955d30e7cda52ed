/*
 * Turns touch-screen play into presses on the virtual pad that belongs to the on-screen stick. An
 * actuation from a touchscreen sets touchUsed, and from then on Update shows the panel, holds or
 * releases the fire trigger and moves the stick's picture. The button taps go through Pulse, which
 * presses a control at once and leaves its release to a later Update. Every press and release
 * passes through Hold, which does nothing while there is no pad.
 */
#include "frontend/bindings/TouchControls.h"

#include "core/PauseController.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenStick.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kelvane {

ENGINE_RESET(TouchControls, forced);
ENGINE_RESET(TouchControls, touchUsed);

ENGINE_TYPE(TouchControls, engine::Behaviour) {
    t.Field("panel", &TouchControls::panel)
        .Field("stick", &TouchControls::stick)
        .Field("stickBase", &TouchControls::stickBase)
        .Field("stickKnob", &TouchControls::stickKnob)
        .Field("canvas", &TouchControls::canvas)
        .Field("restPosition", &TouchControls::restPosition)
        .Field("autoFire", &TouchControls::autoFire)
        .Method("PressSkill", &TouchControls::PressSkill)
        .Method("PressPause", &TouchControls::PressPause);
}

// Update overwrites the stick's active area, so the authored one is kept here to be put back after
// a pause.
void TouchControls::Start() {
    if (engine::OnScreenStick* s = stick.get()) _stickArea = s->activeArea;
}

void TouchControls::OnEnable() {
    _actuations = engine::InputSystem::Get().onActuation.Subscribe(this, &TouchControls::OnActuation);
}

// Lets go of whatever this component still holds down; Update no longer runs to release it.
void TouchControls::OnDisable() {
    _actuations.Reset();
    Hold("rightTrigger", false);
    if (_pulsed) Hold(_pulsed, false);
    _firing = false;
    _pulsed = nullptr;
}

void TouchControls::OnActuation(engine::InputDevice& device, engine::InputControl&) {
    if (engine::LayoutDerivesFrom(device.layout(), "Touchscreen")) touchUsed = true;
}

bool TouchControls::shown() const { return forced || touchUsed; }

void TouchControls::Hold(const char* control, bool down) {
    if (engine::InputDevice* pad = engine::OnScreenStick::device())
        engine::InputSystem::Get().SetControl(*pad, control, engine::Vector2{down ? 1.0f : 0.0f, 0.0f});
}

void TouchControls::Pulse(const char* control) {
    // Only one pulsed control is remembered, so an earlier one is released first or it would stay
    // down.
    if (_pulsed) Hold(_pulsed, false);
    _pulsed = control;
    // The second Update after the tap brings this to 0 and releases the control.
    _pulseFrames = 2;
    Hold(control, true);
}

void TouchControls::PressSkill() { Pulse("leftTrigger"); }
void TouchControls::PressPause() { Pulse("start"); }

void TouchControls::Update() {
    const bool show = shown();
    if (engine::GameObject* p = panel.get(); p && p->activeSelf() != show) p->SetActive(show);
    const bool paused = PauseController::isPaused();
    // A finger on a menu card is not a push on the stick: while paused the stick
    // takes no new touches (it stays enabled, so its virtual pad stays plugged in).
    if (engine::OnScreenStick* s = stick.get()) {
        s->useMouse = forced;
        s->activeArea = paused ? engine::Rect{0, 0, 0, 0} : _stickArea;
    }
    const bool fire = show && autoFire && !paused;
    // The trigger is written only when the wish to fire changes, not on each frame.
    if (fire != _firing) {
        _firing = fire;
        Hold("rightTrigger", fire);
    }
    if (_pulsed && --_pulseFrames <= 0) {
        Hold(_pulsed, false);
        _pulsed = nullptr;
    }
    // The stick's picture follows the finger: canvas units from the bottom-left corner.
    engine::OnScreenStick* s = stick.get();
    engine::Canvas* c = canvas.get();
    // Only the picture is skipped here; the trigger and pulse above are already handled. The scale
    // test also guards the divisions below.
    if (!show || !s || !c || c->effectiveScale() <= 0) return;
    const float scale = c->effectiveScale();
    // A touch at pixel (300, 150) with scale 1.5 lands at (200, 100) in canvas units.
    const engine::Vector2 origin = s->held() ? s->origin() / scale : restPosition;
    const engine::Vector2 knobAt = s->held() ? s->knobPosition() / scale : restPosition;
    if (engine::RectTransform* base = stickBase.get()) base->SetAnchoredPosition(origin);
    if (engine::RectTransform* knob = stickKnob.get()) knob->SetAnchoredPosition(knobAt);
}

}  // namespace kelvane
