#pragma once
// The aiming point every shot, the player's facing and cursor perks use. Aiming is
// automatic: each frame the cursor jumps to the enemy nearest the screen centre, and a
// deflected pad aim stick overrides it with a point at a fixed distance from the centre.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/input/InputAction.h"

namespace engine {
class Canvas;
class InputActionAsset;
class PlayerInput;
class RectTransform;
}  // namespace engine

namespace kelvane::Player {

class ShootingCursor : public engine::Behaviour {
public:
    /// The live cursor, set on creation; a second cursor destroys its own object.
    static inline engine::Ref<ShootingCursor> Instance;
    static inline const std::string gamepadScheme = "Gamepad";
    static inline const std::string mouseScheme = "Keyboard&Mouse";

    /// Always true in this build; kept so readers can ask.
    bool autoAim = true;
    /// Gives the current control scheme.
    engine::Ref<engine::PlayerInput> playerInput;
    /// Holds the action map "PlayerMap" with "Aim" and "AutoAim".
    engine::InputActionAsset* inputs = nullptr;
    /// The cursor graphic.
    engine::Ref<engine::RectTransform> cursorTransform;
    /// The overlay canvas the graphic lives on.
    engine::Ref<engine::Canvas> canvas;
    /// Distance of the pad cursor from the screen centre, in pixels.
    float fixedDistance = 100.0f;
    std::string previousControlScheme;

    engine::InputAction* _aimAction = nullptr;
    engine::InputAction* _autoToggleAction = nullptr;
    engine::Subscriptions _listeners;
    engine::Vector2 _lastGamepadVector;
    bool _usingGamepad = false;
    /// Set by the run controller outside combat.
    bool _disableGamepadCursor = false;
    engine::Ref<engine::RectTransform> rectTransform;
    /// The aiming point in screen pixels (bottom-left origin).
    engine::Vector2 cursorPosition;

    bool usingGamepad() const { return _usingGamepad; }
    void EnableGamepadCusor() { _disableGamepadCursor = false; }
    void DisableGamepadCursor() { _disableGamepadCursor = true; }

    /// The screen centre in whole pixels.
    static engine::Vector2 ScreenCentre();
    /// The cursor as a world point through the main camera (z 0); the origin without a camera.
    engine::Vector3 WorldPoint() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnAimPerformed(engine::InputAction::CallbackContext& ctx);
    void OnAimCanceled(engine::InputAction::CallbackContext& ctx);
    void OnAutoAimPerformed(engine::InputAction::CallbackContext& ctx);
    void PlaceGraphic(engine::Vector2 screenPoint);
    bool _isInstance = false;
};

}  // namespace kelvane::Player
