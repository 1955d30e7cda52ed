#pragma once
// Play by touch: the on-screen stick moves the survivor, the gun fires on its own and
// reloads when the magazine runs dry, and two buttons use the skill and pause. The
// controls appear once a finger touches the screen (or from the start with --touch) and
// work through a virtual pad, so the ordinary pad bindings drive the player.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

namespace engine {
class Canvas;
class InputDevice;
class OnScreenStick;
class RectTransform;
struct InputControl;
}  // namespace engine

namespace kelvane {

class TouchControls : public engine::Behaviour {
public:
    /// Shown from the first frame (the --touch flag on a desktop).
    static inline bool forced = false;
    /// A finger has touched the screen in this program.
    static inline bool touchUsed = false;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::OnScreenStick> stick;
    engine::Ref<engine::RectTransform> stickBase;
    engine::Ref<engine::RectTransform> stickKnob;
    engine::Ref<engine::Canvas> canvas;
    /// Where the stick rests while no finger holds it, in canvas units from the corner.
    engine::Vector2 restPosition{72, 72};
    /// Hold fire whenever the fight runs, as a phone player expects.
    bool autoFire = true;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// A tap on the skill button: the skill action, as a pad's left trigger.
    void PressSkill();
    /// A tap on the pause button: the pause action, as a pad's start.
    void PressPause();

    bool shown() const;

private:
    void OnActuation(engine::InputDevice& device, engine::InputControl& control);
    void Hold(const char* control, bool down);
    void Pulse(const char* control);
    engine::Subscription _actuations;
    bool _firing = false;
    /// Pad controls pressed by a tap, released after the next input update.
    int _pulseFrames = 0;
    const char* _pulsed = nullptr;
    engine::Rect _stickArea{0, 0, 0.5f, 1};
};

}  // namespace kelvane
