// Devices: virtual mouse, touch, the on-screen stick, hot-plug and scripted input.
#include "InputTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/OnScreenStick.h"
#include "engine/input/PlayerInput.h"

namespace engine::test {
namespace {

// Both mice feed the same UI/Point and UI/Click actions. The virtual one is written after the
// scripted pointer move of the same frame, so its later change is the one the actions report.
TEST_F(InputTest, VirtualMouseDrivesTheUiPointerActionsLikeTheRealOne) {
    InputActionAsset& a = LoadGameActions();
    a.FindActionMap("UI")->Enable();
    InputAction* point = a.FindAction("UI/Point");
    InputAction* click = a.FindAction("UI/Click");
    InputSystem& sys = InputSystem::Get();
    InputDevice* real = sys.AddDevice("Mouse");
    InputDevice* virt = sys.AddVirtualMouse();
    // Adding a virtual mouse must not change which device counts as the system's mouse.
    EXPECT_EQ(sys.mouse(), real);

    // Written after each input update, as a gamepad cursor does.
    sys.onAfterUpdate.AddListener(Delegate<>(this, [&] {
        // SetControl drives actions at once, so both writes are already visible to the checks that
        // follow the same Frame call.
        sys.SetControl(*virt, "position", {640, 360});
        sys.SetControl(*virt, "leftButton", {1, 0});
    }));
    script().MovePointer({5, 5});
    Frame();
    EXPECT_EQ(point->ReadValue<Vector2>(), (Vector2{640, 360}));
    EXPECT_TRUE(click->IsPressed());
    EXPECT_EQ(click->activeDevice(), virt);
    // The empty lambda is not the one that was added, so the removal relies on the owner pointer
    // `this` to find the listener. Without it the next Frame would write 640, 360 over the real
    // mouse again.
    sys.onAfterUpdate.RemoveListener(Delegate<>(this, [] {}));

    // The real mouse moving takes over the pointer even though it is nearer the origin.
    script().MovePointer({10, 20});
    Frame();
    EXPECT_EQ(point->ReadValue<Vector2>(), (Vector2{10, 20}));
    // The delta is the difference between the two scripted positions: (10, 20) minus (5, 5) gives
    // (5, 15).
    EXPECT_EQ(real->TryGetControl("delta")->value, (Vector2{5, 15}));
    Frame();
    EXPECT_EQ(real->TryGetControl("delta")->value, (Vector2{}));  // deltas last one update

    // Removed (the cursor turned off) and added back: the same device returns.
    sys.RemoveDevice(virt);
    EXPECT_EQ(sys.FindDevice("VirtualMouse"), nullptr);
    sys.AddDevice(virt);
    EXPECT_EQ(sys.FindDevice("VirtualMouse"), virt);
    EXPECT_EQ(virt->TryGetControl("leftButton")->value, (Vector2{}));  // back at rest
}

TEST_F(InputTest, HeadlessPointerWarpAndVisibility) {
    InputSystem& sys = InputSystem::Get();
    InputDevice* m = sys.AddDevice("Mouse");
    sys.WarpMousePosition({123, 45});
    // No frame is stepped in between: a warp has to show in the position control immediately, with
    // no window present.
    EXPECT_EQ(m->TryGetControl("position")->value, (Vector2{123, 45}));
    sys.SetCursorVisible(false);
    EXPECT_FALSE(sys.cursorVisible());
}

// Finger ids (7 and 9) are not slot numbers. Slots follow the order of touching, so finger 9 lands
// in touch1, while the plain position, delta and press controls follow finger 7.
TEST_F(InputTest, FirstFingerDownIsThePrimaryTouch) {
    InputActionAsset& a = LoadGameActions();
    a.FindActionMap("UI")->Enable();
    script().TouchDown(7, {100, 100});
    script().TouchDown(9, {900, 100});
    Frame();
    InputDevice* ts = InputSystem::Get().touchscreen();
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(ts->TryGetControl("position")->value, (Vector2{100, 100}));
    EXPECT_TRUE(ts->TryGetControl("touch1/press")->IsPressed());
    EXPECT_TRUE(a.FindAction("UI/Click")->IsPressed());
    script().TouchMove(9, {950, 120});  // second finger: primary unchanged
    script().TouchMove(7, {110, 130});
    Frame();
    EXPECT_EQ(ts->TryGetControl("position")->value, (Vector2{110, 130}));
    // Finger 7 went from (100, 100) to (110, 130). Finger 9's move of (50, 20) in the same frame
    // must not leak into this delta.
    EXPECT_EQ(ts->TryGetControl("delta")->value, (Vector2{10, 30}));
    EXPECT_EQ(ts->TryGetControl("touch1/position")->value, (Vector2{950, 120}));
    // Finger 9 stays down. The primary press still ends, because the role is not passed on to a
    // remaining finger, and the UI click ends with it.
    script().TouchUp(7);
    Frame();
    EXPECT_FALSE(ts->TryGetControl("press")->IsPressed());
    EXPECT_FALSE(a.FindAction("UI/Click")->IsPressed());
}

class OnScreenStickTest : public InputTest {
protected:
    // The base set-up runs first because it resets the input system, which would otherwise drop
    // the screen size set here.
    void SetUp() override {
        InputTest::SetUp();
        InputSystem::Get().SetScreenSize({1000, 500});
        LoadGameActions();
        auto* go = GameObject::Create("Player");
        // The object is inactive while it is put together, so PlayerInput first becomes active
        // with its actions already assigned.
        go->SetActive(false);
        player = go->AddComponent<PlayerInput>();
        // This is a borrowed pointer; the fixture keeps ownership and resets the runtime before it
        // frees the asset.
        player->actions = asset.get();
        go->SetActive(true);
        stickObject = GameObject::Create("Joystick");
        stick = stickObject->AddComponent<OnScreenStick>();
        // The stick's value is the finger's offset from its origin divided by this range, so 50
        // units of travel mean full deflection.
        stick->movementRange = 50;
        move = asset->FindAction("PlayerMap/Move");
    }
    PlayerInput* player = nullptr;
    GameObject* stickObject = nullptr;
    OnScreenStick* stick = nullptr;
    InputAction* move = nullptr;
};

// Follows one drag from the touch, through the stick's own pad device, to the Move action that
// gameplay reads.
TEST_F(OnScreenStickTest, DraggingAFingerMovesThePlayerThroughTheMoveAction) {
    ASSERT_NE(OnScreenStick::device(), nullptr);
    script().TouchDown(1, {200, 200});
    Frame();
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(stick->origin(), (Vector2{200, 200}));
    script().TouchMove(1, {200, 250});  // a full range up
    Frame();
    EXPECT_EQ(stick->value(), (Vector2{0, 1}));
    // The stick acts as a gamepad, so using it switches the player to that scheme even though the
    // real input is a touch.
    EXPECT_EQ(player->currentControlScheme(), "Gamepad");
    Vector2 v = move->ReadValue<Vector2>();
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 1.0f, 1e-5f);
    script().TouchMove(1, {100, 200});  // twice the range left: clamped to length 1
    Frame();
    EXPECT_EQ(stick->value(), (Vector2{-1, 0}));
    // The finger is 100 left of the origin, but the knob stops at the range: 200 - 50 = 150.
    EXPECT_EQ(stick->knobPosition(), (Vector2{150, 200}));
    script().TouchUp(1);
    Frame();
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(move->ReadValue<Vector2>(), (Vector2{}));
    EXPECT_EQ(move->phase(), InputActionPhase::Waiting);
}

// A grab needs a touch that begins inside the area. The screen is 1000 wide, so x = 800 is outside
// it and x = 300 is inside.
TEST_F(OnScreenStickTest, TouchesOutsideTheAreaOrAlreadyDownAreIgnored) {
    script().TouchDown(1, {800, 200});  // right half: not the stick's area
    Frame();
    EXPECT_FALSE(stick->held());
    script().TouchMove(1, {200, 200});  // sliding in does not grab it
    Frame();
    EXPECT_FALSE(stick->held());
    // Finger 1 is still down and resting inside the area, yet it does not block a fresh touch from
    // taking the stick.
    script().TouchDown(2, {300, 100});
    Frame();
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(stick->origin(), (Vector2{300, 100}));
}

TEST_F(OnScreenStickTest, DisablingTheStickReleasesItAndRemovesThePad) {
    script().TouchDown(1, {200, 200});
    Frame();
    script().TouchMove(1, {230, 200});
    Frame();
    ASSERT_GT(move->ReadValue<Vector2>().x, 0.0f);
    // The checks follow without a Frame: switching the object off has to let go of Move and remove
    // the device on the spot, or the player would keep walking at the last deflection of 30 / 50 =
    // 0.6.
    stickObject->SetActive(false);
    EXPECT_EQ(move->ReadValue<Vector2>(), (Vector2{}));
    EXPECT_EQ(OnScreenStick::device(), nullptr);
}

TEST_F(InputTest, HotPlugRaisesDeviceChangesAndResetsItsControls) {
    InputSystem& sys = InputSystem::Get();
    std::vector<std::string> seen;
    sys.onDeviceChange.AddListener(Delegate<InputDevice&, InputDeviceChange>(this, [&](InputDevice& d, InputDeviceChange c) {
        // Changes other than Added are logged as "-", so the expected list also shows that no
        // further kind of change was raised.
        seen.push_back(d.name() + (c == InputDeviceChange::Added ? "+" : "-"));
    }));
    InputAction* fire = LoadGameActions().FindAction("PlayerMap/Fire");
    fire->Enable();
    // The first argument is the layout and the second the name, which is why the log shows
    // "Gamepad+" for a DualShock layout. The name is then taken, and the next pad becomes
    // "Gamepad2".
    InputDevice* pad = sys.AddDevice("DualShockGamepad", "Gamepad");
    InputDevice* pad2 = sys.AddDevice("Gamepad");
    EXPECT_EQ(pad2->name(), "Gamepad2");
    sys.SetControl(*pad, "rightTrigger", {1, 0});
    ASSERT_TRUE(fire->IsPressed());
    // pad2 was added later but has had no input, so recent use outranks the order of adding.
    EXPECT_EQ(sys.gamepad(), pad);  // used last
    sys.RemoveDevice(pad);
    EXPECT_FALSE(fire->IsPressed());  // unplugged mid-press: released
    EXPECT_EQ(sys.gamepad(), pad2);
    EXPECT_EQ(seen, (std::vector<std::string>{"Gamepad+", "Gamepad2+", "Gamepad-"}));
}

TEST_F(InputTest, ScriptStepsRunAtTheirFrameAndTapsReleaseOnTheNext) {
    InputAction* skill = LoadGameActions().FindAction("PlayerMap/Skill");
    skill->Enable();
    // At() takes an absolute frame number, so steps are placed relative to the count at which this
    // test begins.
    const long long start = Time::frameCount;
    script().At(start + 3, [](InputScript& s) { s.Tap("<Keyboard>/space"); });
    std::vector<long long> pressedFrames, releasedFrames;
    for (int i = 0; i < 6; ++i) {
        Frame();
        if (skill->WasPressedThisFrame()) pressedFrames.push_back(Time::frameCount - start);
        if (skill->WasReleasedThisFrame()) releasedFrames.push_back(Time::frameCount - start);
    }
    // The tap presses in frame 3 and lets go in frame 4, so code that polls once a frame sees the
    // key held for a whole frame.
    EXPECT_EQ(pressedFrames, (std::vector<long long>{3}));
    EXPECT_EQ(releasedFrames, (std::vector<long long>{4}));

    int driven = 0;
    script().SetDriver([&](InputScript&) { ++driven; });
    Frame(2);
    EXPECT_EQ(driven, 2);
    LogCapture log;
    // One path has a known device but an unknown key, the other an unknown device. Each is
    // reported as one error, and the script carries on.
    script().Press("<Keyboard>/notAKey");
    script().Press("<Steering>/wheel");
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine::test
