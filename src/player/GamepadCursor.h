#pragma once
// A pad-driven virtual mouse for menus: the left stick moves a cursor graphic and the
// south button clicks, so pointer-only widgets work with a pad. Switching back to
// keyboard and mouse hands the position to the real pointer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

namespace engine {
class Camera;
class InputDevice;
class PlayerInput;
class RectTransform;
}  // namespace engine

namespace kelvane::Player {

class GamepadCursor : public engine::Behaviour {
public:
    engine::Ref<engine::PlayerInput> playerInput;
    /// The cursor graphic, placed by anchored position on canvasTransform.
    engine::Ref<engine::RectTransform> cursorTransform;
    engine::Ref<engine::RectTransform> canvasTransform;
    engine::Ref<engine::Camera> mainCamera;
    /// Pixels per second at full stick.
    float cursorSpeed = 1000.0f;
    std::string previousControlScheme;

    bool _previousMouseState = false;
    engine::InputDevice* _virtualMouse = nullptr;
    engine::InputDevice* _currentMouse = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// Runs after each input update while enabled.
    void UpdateMotion();
    void PlaceGraphic(engine::Vector2 screenPoint);
    void ShowGraphic(bool visible);
    engine::Subscription _afterInput;
};

}  // namespace kelvane::Player
