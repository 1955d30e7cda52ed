/*
 * Computes an aiming point in screen pixels each frame and moves a canvas graphic to it. Update
 * first projects the position given by AIController onto the screen, then may replace it with a
 * point around the screen centre while a gamepad stick is deflected. The stick value comes from
 * input callbacks subscribed in OnEnable and dropped in OnDisable; Update reads the last one
 * stored. WorldPoint converts the current point for code that works in world space.
 */
#include "player/ShootingCursor.h"

#include <cmath>

#include "enemies/ai/AIController.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kelvane::Player {

using engine::Vector2;
using engine::Vector3;

ENGINE_TYPE(ShootingCursor, engine::Behaviour) {
    t.Field("playerInput", &ShootingCursor::playerInput)
        .Field("inputs", &ShootingCursor::inputs)
        .Field("cursorTransform", &ShootingCursor::cursorTransform)
        .Field("canvas", &ShootingCursor::canvas)
        .Field("fixedDistance", &ShootingCursor::fixedDistance)
        .Method("EnableGamepadCusor", &ShootingCursor::EnableGamepadCusor)
        .Method("DisableGamepadCursor", &ShootingCursor::DisableGamepadCursor);
}

Vector2 ShootingCursor::ScreenCentre() {
    engine::Vector2Int size = engine::Camera::screenSize();
    // The halving is done on integers before the conversion: a width of 1921 gives 960, not 960.5.
    return {static_cast<float>(size.x / 2), static_cast<float>(size.y / 2)};
}

Vector3 ShootingCursor::WorldPoint() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    Vector3 p = cam->ScreenToWorldPoint(Vector3(cursorPosition.x, cursorPosition.y, 0));
    return {p.x, p.y, 0};
}

void ShootingCursor::Awake() {
    // Returning here leaves _isInstance false, which stops OnEnable on a duplicate from
    // subscribing to input or hiding the system cursor.
    if (ShootingCursor* other = Instance.get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    _isInstance = true;
    autoAim = true;
    rectTransform = GetComponent<engine::RectTransform>();
}

void ShootingCursor::OnEnable() {
    autoAim = true;
    if (!_isInstance) return;
    // A missing asset, map or action ends as a null pointer, and the matching subscription below
    // is then skipped.
    engine::InputActionMap* map = inputs ? inputs->FindActionMap("PlayerMap") : nullptr;
    _aimAction = map ? map->FindAction("Aim") : nullptr;
    _autoToggleAction = map ? map->FindAction("AutoAim") : nullptr;
    if (_aimAction) {
        _listeners += _aimAction->performed.Subscribe(this, &ShootingCursor::OnAimPerformed);
        _listeners += _aimAction->canceled.Subscribe(this, &ShootingCursor::OnAimCanceled);
    }
    if (_autoToggleAction) _listeners += _autoToggleAction->performed.Subscribe(this, &ShootingCursor::OnAutoAimPerformed);
    engine::InputSystem::Get().SetCursorVisible(false);
}

void ShootingCursor::OnDisable() {
    _listeners.Clear();
    _aimAction = nullptr;
    _autoToggleAction = nullptr;
}

void ShootingCursor::OnAimPerformed(engine::InputAction::CallbackContext& ctx) {
    _lastGamepadVector = ctx.ReadValue<Vector2>();
}

// A zero vector fails the length check in Update, so the automatic aiming point stands again once
// the stick is let go.
void ShootingCursor::OnAimCanceled(engine::InputAction::CallbackContext&) { _lastGamepadVector = {}; }

// Auto-aim cannot be switched off in this build.
void ShootingCursor::OnAutoAimPerformed(engine::InputAction::CallbackContext&) {}

void ShootingCursor::Update() {
    autoAim = true;
    const Vector2 centre = ScreenCentre();
    if (engine::Camera* cam = engine::Camera::main()) {
        Vector3 world = cam->ScreenToWorldPoint(Vector3(centre.x, centre.y, 0));
        Vector3 target = AIController::GetClosestAIPos(Vector3(world.x, world.y, 0));
        Vector3 screen = cam->WorldToScreenPoint(target);
        cursorPosition = {screen.x, screen.y};
        PlaceGraphic(cursorPosition);
    }

    if (engine::PlayerInput* input = playerInput.get()) {
        const std::string& scheme = input->currentControlScheme();
        if (scheme != previousControlScheme) {
            if (scheme == mouseScheme) {
                _usingGamepad = false;
                previousControlScheme = scheme;
            } else if (scheme == gamepadScheme) {
                _usingGamepad = true;
                previousControlScheme = scheme;
            }
            // The stick override is skipped on a frame where the scheme differs from the stored
            // one. A scheme matching neither known name is not stored, so it keeps ending Update
            // here for as long as it lasts.
            return;
        }
    }

    if (_usingGamepad && !_disableGamepadCursor && _lastGamepadVector.sqrMagnitude() > 0) {
        // Only the stick's direction counts, not how far it is pushed: with centre (960, 540) and
        // fixedDistance 100, a push to the right gives (1060, 540). The length check above keeps a
        // zero vector from being normalized.
        cursorPosition = centre + _lastGamepadVector.normalized() * fixedDistance;
        PlaceGraphic(cursorPosition);
    }
}

void ShootingCursor::PlaceGraphic(Vector2 screenPoint) {
    engine::RectTransform* graphic = cursorTransform.get();
    engine::Canvas* overlay = canvas.get();
    if (!graphic || !overlay) return;
    engine::RectTransform* canvasRect = overlay->rectTransform();
    if (!canvasRect) return;
    // Stays null unless the canvas renders through a camera; then the canvas's own camera is used,
    // or the main one if it has none.
    const engine::Camera* cam = nullptr;
    if (overlay->renderMode == engine::RenderMode::ScreenSpaceCamera)
        cam = overlay->worldCamera.get() ? overlay->worldCamera.get() : engine::Camera::main();
    Vector2 local;
    // The point goes from screen to canvas space and from there to world space, so the canvas's
    // own placement and scale are taken into account. If the conversion fails the graphic stays
    // where it was, although cursorPosition has already changed.
    if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(canvasRect, screenPoint, cam, local)) return;
    graphic->transform()->SetPosition(canvasRect->transform()->TransformPoint(Vector3(local.x, local.y, 0)));
}

ENGINE_RESET(ShootingCursor, Instance);

}  // namespace kelvane::Player
