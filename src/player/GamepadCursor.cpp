/*
 * Drives a virtual mouse device from the pad and mirrors its position with a canvas graphic.
 * OnEnable creates or re-adds the device, pairs it with the player input and hooks UpdateMotion to
 * the input update; OnDisable undoes this but keeps the device pointer for the next enable. Update
 * watches the control scheme and hands the pointer position between virtual and real mouse, with
 * previousControlScheme marking the last scheme handled.
 */
#include "player/GamepadCursor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "player/ShootingCursor.h"

namespace kelvane::Player {

using engine::InputSystem;
using engine::Vector2;

ENGINE_TYPE(GamepadCursor, engine::Behaviour) {
    t.Field("playerInput", &GamepadCursor::playerInput)
        .Field("cursorTransform", &GamepadCursor::cursorTransform)
        .Field("canvasTransform", &GamepadCursor::canvasTransform)
        .Field("mainCamera", &GamepadCursor::mainCamera)
        .Field("cursorSpeed", &GamepadCursor::cursorSpeed, engine::FieldRange::AtLeast(0));
}

namespace {
// A missing device or control reads as zero, so callers need no checks of their own.
Vector2 ReadVector(const engine::InputDevice* device, const char* control) {
    const engine::InputControl* c = device ? device->TryGetControl(control) : nullptr;
    return c ? c->value : Vector2{};
}
}  // namespace

void GamepadCursor::ShowGraphic(bool visible) {
    if (engine::RectTransform* g = cursorTransform.get()) g->gameObject()->SetActive(visible);
}

void GamepadCursor::OnEnable() {
    InputSystem& input = InputSystem::Get();
    _currentMouse = input.mouse();
    const std::string scheme = playerInput.get() ? playerInput->currentControlScheme() : std::string();
    if (scheme == ShootingCursor::gamepadScheme) {
        ShowGraphic(true);
        input.SetCursorVisible(false);
    } else if (scheme == ShootingCursor::mouseScheme) {
        ShowGraphic(false);
        input.SetCursorVisible(true);
    }
    // Recorded here so that the first Update sees no switch and leaves the centred start position
    // alone, unless the scheme really changes.
    previousControlScheme = scheme;

    if (!_virtualMouse)
        _virtualMouse = input.AddVirtualMouse("VirtualMouse");
    else if (!_virtualMouse->added())
        input.AddDevice(_virtualMouse);
    if (engine::PlayerInput* pi = playerInput.get()) pi->PairDevice(_virtualMouse);

    const Vector2 size = input.screenSize();
    const Vector2 centre{size.x / 2, size.y / 2};
    input.SetControl(*_virtualMouse, "position", centre);
    PlaceGraphic(centre);

    if (!_afterInput.Active()) _afterInput = input.onAfterUpdate.Subscribe([this] { UpdateMotion(); });
}

void GamepadCursor::OnDisable() {
    InputSystem& input = InputSystem::Get();
    input.SetCursorVisible(true);
    if (_virtualMouse) {
        // Unpaired before it is removed. The pointer survives, and added() tells the next OnEnable
        // to register the same device again.
        if (engine::PlayerInput* pi = playerInput.get()) pi->UnpairDevice(_virtualMouse);
        if (_virtualMouse->added()) input.RemoveDevice(_virtualMouse);
    }
    _afterInput.Reset();
}

void GamepadCursor::UpdateMotion() {
    InputSystem& input = InputSystem::Get();
    engine::InputDevice* pad = input.gamepad();
    if (!_virtualMouse || !_virtualMouse->added() || !pad) return;
    // Half stick at speed 1000 over a 0.02 s frame moves the cursor 10 pixels.
    Vector2 step = ReadVector(pad, "leftStick") * (cursorSpeed * engine::Time::deltaTime);
    Vector2 pos = ReadVector(_virtualMouse, "position") + step;
    const Vector2 size = input.screenSize();
    pos.x = std::clamp(pos.x, 0.0f, size.x);
    pos.y = std::clamp(pos.y, 0.0f, size.y);
    input.SetControl(*_virtualMouse, "position", pos);
    // The delta is the full step, even where the position was held at the screen edge.
    input.SetControl(*_virtualMouse, "delta", step);
    const engine::InputControl* south = pad->TryGetControl("buttonSouth");
    const bool pressed = south && south->IsPressed();
    // The button is written only when its state changes, so holding south gives one press and,
    // later, one release.
    if (pressed != _previousMouseState) {
        input.SetControl(*_virtualMouse, "leftButton", Vector2{pressed ? 1.0f : 0.0f, 0});
        _previousMouseState = pressed;
    }
    PlaceGraphic(pos);
}

void GamepadCursor::Update() {
    engine::PlayerInput* pi = playerInput.get();
    if (!pi) return;
    const std::string& scheme = pi->currentControlScheme();
    // A scheme that matches neither branch below is not recorded, so it keeps being compared each
    // frame until a known one returns.
    if (scheme == previousControlScheme) return;
    InputSystem& input = InputSystem::Get();
    if (scheme == ShootingCursor::mouseScheme) {
        ShowGraphic(false);
        input.SetCursorVisible(true);
        if (_virtualMouse) input.WarpMousePosition(ReadVector(_virtualMouse, "position"));
        previousControlScheme = scheme;
    } else if (scheme == ShootingCursor::gamepadScheme) {
        ShowGraphic(true);
        input.SetCursorVisible(false);
        // The virtual mouse takes over where the real pointer stands, so the cursor does not jump
        // on the switch.
        Vector2 real = ReadVector(input.mouse(), "position");
        if (_virtualMouse) input.SetControl(*_virtualMouse, "position", real);
        PlaceGraphic(real);
        previousControlScheme = scheme;
    }
}

void GamepadCursor::PlaceGraphic(Vector2 screenPoint) {
    engine::RectTransform* graphic = cursorTransform.get();
    engine::RectTransform* canvasRect = canvasTransform.get();
    if (!graphic || !canvasRect) return;
    Vector2 local;
    // When the conversion fails, the graphic keeps its last place.
    if (engine::RectTransform::ScreenPointToLocalPointInRectangle(canvasRect, screenPoint, nullptr, local))
        graphic->SetAnchoredPosition(local);
}

}  // namespace kelvane::Player
