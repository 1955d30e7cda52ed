// The pad-driven virtual mouse of the menus.
#include <gtest/gtest.h>

#include "PlayerTestFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "player/GamepadCursor.h"

namespace kelvane::Player::test {
namespace {

using engine::GameObject;
using engine::InputSystem;
using engine::Vector2;

// Wires a GamepadCursor to a player input, an overlay canvas and a pointer graphic, and keeps them
// for the checks. Positions are read from both the VirtualMouse device and the graphic, so a test
// can tell whether the two agree.
class GamepadCursorTest : public PlayerTest {
protected:
    /// The cursor on an overlay canvas; the player starts on the given scheme.
    GamepadCursor* MakeCursor(const char* scheme) {
        input = MakePlayerInput();
        // Chosen before the cursor is activated, since the tests expect it to show or hide itself
        // by the current scheme at once, without a frame.
        input->SwitchCurrentControlScheme(scheme);
        auto* canvasObject = GameObject::Create("Menu Canvas");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->UpdateRoot();
        auto* graphicObject = GameObject::Create("Pointer");
        graphicObject->transform()->SetParent(canvasObject->transform(), false);
        graphic = engine::EnsureRectTransform(graphicObject);
        auto* go = GameObject::Create("Gamepad Cursor");
        go->SetActive(false);
        cursor = go->AddComponent<GamepadCursor>();
        cursor->playerInput = input;
        cursor->cursorTransform = graphic;
        cursor->canvasTransform = canvas->rectTransform();
        go->SetActive(true);
        return cursor;
    }
    // Looks the device up on each call, since it may come and go. With no device the result is
    // (-1, -1), which lies off the screen and so matches no expected position.
    Vector2 VirtualMouse() const {
        engine::InputDevice* vm = InputSystem::Get().FindDevice("VirtualMouse");
        return vm ? vm->TryGetControl("position")->value : Vector2{-1, -1};
    }
    Vector2 GraphicOnScreen() const { return graphic->worldRect().center(); }

    engine::PlayerInput* input = nullptr;
    engine::RectTransform* graphic = nullptr;
    GamepadCursor* cursor = nullptr;
};

TEST_F(GamepadCursorTest, TheStickDrivesAVirtualMouseThatStaysOnScreen) {
    MakeCursor("Gamepad");
    engine::InputDevice* vm = InputSystem::Get().FindDevice("VirtualMouse");
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(VirtualMouse(), Vector2(640, 360));
    EXPECT_TRUE(graphic->gameObject()->activeSelf());
    EXPECT_FALSE(InputSystem::Get().cursorVisible());
    // The device must also be paired, that is, be among the devices of this player's input.
    bool paired = false;
    for (engine::InputDevice* d : input->devices()) paired |= d == vm;
    EXPECT_TRUE(paired);

    struct Step {
        Vector2 stick;
        Vector2 expected;  // 1000 px/s at full stick, 0.1 s frames
    };
    // Each row starts where the one before ended. (1, 1) moves 100 pixels on both axes, so the
    // diagonal is not normalised. From (1140, 710) it would reach y 810 and is held at 720 while x
    // goes on to 1240. The last row moves back at once from the corner, so no overshoot is stored.
    const Step steps[] = {
        {{1, 0}, {740, 360}},  {{0, -0.5f}, {740, 310}}, {{1, 1}, {840, 410}},
        {{1, 1}, {940, 510}},  {{1, 1}, {1040, 610}},    {{1, 1}, {1140, 710}},
        {{1, 1}, {1240, 720}}, {{1, 0}, {1280, 720}},    {{-1, -1}, {1180, 620}},
    };
    for (const Step& s : steps) {
        script().Set("<Gamepad>/leftStick", s.stick);
        Frame();
        EXPECT_NEAR(VirtualMouse().x, s.expected.x, 1e-3f);
        EXPECT_NEAR(VirtualMouse().y, s.expected.y, 1e-3f);
        EXPECT_NEAR(GraphicOnScreen().x, s.expected.x, 1e-3f);
        EXPECT_NEAR(GraphicOnScreen().y, s.expected.y, 1e-3f);
    }
    script().Set("<Gamepad>/leftStick", Vector2{-1, 0});
    // Twenty frames ask for 2000 pixels from x 1180, so the left edge must stop the pointer at
    // exactly 0.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(VirtualMouse().x, 0);

    // The south button clicks.
    script().Press("<Gamepad>/buttonSouth");
    Frame();
    EXPECT_TRUE(vm->TryGetControl("leftButton")->IsPressed());
    script().Release("<Gamepad>/buttonSouth");
    Frame();
    EXPECT_FALSE(vm->TryGetControl("leftButton")->IsPressed());
}

TEST_F(GamepadCursorTest, SwitchingDevicesHandsThePositionOver) {
    MakeCursor("Keyboard&Mouse");
    EXPECT_FALSE(graphic->gameObject()->activeSelf());
    EXPECT_TRUE(InputSystem::Get().cursorVisible());

    // Picking up the pad: the virtual mouse starts where the real pointer was.
    script().MovePointer({200, 100});
    Frame();
    // A button rather than the stick, so the scheme changes without motion and the position handed
    // over can be compared exactly.
    script().Press("<Gamepad>/buttonEast");
    Frame();
    ASSERT_EQ(input->currentControlScheme(), "Gamepad");
    EXPECT_TRUE(graphic->gameObject()->activeSelf());
    EXPECT_FALSE(InputSystem::Get().cursorVisible());
    EXPECT_EQ(VirtualMouse(), Vector2(200, 100));
    EXPECT_NEAR(GraphicOnScreen().x, 200, 1e-3f);
    EXPECT_NEAR(GraphicOnScreen().y, 100, 1e-3f);

    // One frame at full deflection adds 100 pixels to y; the next, at zero, must leave it there.
    script().Set("<Gamepad>/leftStick", Vector2{0, 1});
    Frame();
    script().Set("<Gamepad>/leftStick", Vector2{0, 0});
    Frame();
    EXPECT_EQ(VirtualMouse(), Vector2(200, 200));

    // Back to the mouse: the real pointer jumps to where the pad left it.
    script().Press("<Keyboard>/k");
    Frame();
    ASSERT_EQ(input->currentControlScheme(), "Keyboard&Mouse");
    EXPECT_FALSE(graphic->gameObject()->activeSelf());
    EXPECT_TRUE(InputSystem::Get().cursorVisible());
    EXPECT_EQ(InputSystem::Get().mouse()->TryGetControl("position")->value, Vector2(200, 200));
}

TEST_F(GamepadCursorTest, DisablingRemovesTheVirtualMouseAndEnablingBringsItBack) {
    MakeCursor("Gamepad");
    // This pointer is also used after the removal, so the device object has to outlive its time in
    // the input system.
    engine::InputDevice* vm = InputSystem::Get().FindDevice("VirtualMouse");
    ASSERT_NE(vm, nullptr);
    cursor->SetEnabled(false);
    EXPECT_FALSE(vm->added());
    EXPECT_TRUE(InputSystem::Get().cursorVisible());
    for (engine::InputDevice* d : input->devices()) EXPECT_NE(d, vm);
    // No motion while off (a removed device rests at zero).
    script().Set("<Gamepad>/leftStick", Vector2{1, 0});
    Frame();
    EXPECT_EQ(vm->TryGetControl("position")->value, Vector2(0, 0));

    cursor->SetEnabled(true);
    EXPECT_TRUE(vm->added());
    EXPECT_EQ(InputSystem::Get().FindDevice("VirtualMouse"), vm) << "the same device comes back";
    // The stick is still fully right from the step above. One frame gives 640 + 100, so the
    // virtual mouse restarted at the screen centre and not at the zero it rested on.
    Frame();
    EXPECT_EQ(VirtualMouse(), Vector2(740, 360));
}

}  // namespace
}  // namespace kelvane::Player::test
