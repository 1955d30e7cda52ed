// SDL events into devices: synthetic events for keyboard, mouse, touch and window
// events, and a virtual game controller for hot-plug and pad layouts.
#include <SDL.h>

#include "InputTestFixture.h"

namespace engine::test {
namespace {

// The event is zeroed first, so repeat is 0 unless a test sets it.
SDL_Event Key(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    return e;
}

// Events go straight to HandleSdlEvent and their effect is checked without stepping a frame. SDL
// measures y downwards from the top of the window, while the controls measure it upwards from the
// bottom.
TEST_F(InputTest, SdlKeyMouseAndTouchEventsBecomeControlsWithYUp) {
    InputSystem& sys = InputSystem::Get();
    sys.SetScreenSize({800, 600});
    std::vector<Uint32> forwarded;
    // This handler receives what the input system does not consume itself, which is how the rest
    // of the program gets to see window and application events.
    sys.AddEventHandler([&](const SDL_Event& e) { forwarded.push_back(e.type); });
    InputAction* move = LoadGameActions().FindAction("PlayerMap/Move");
    move->Enable();

    sys.HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    EXPECT_EQ(move->ReadValue<Vector2>(), (Vector2{0, 1}));
    // The repeat flag is put on a key-up, which would otherwise release W. The unchanged Move
    // value shows that flagged events are dropped.
    SDL_Event repeat = Key(SDL_KEYUP, SDL_SCANCODE_W);
    repeat.key.repeat = 1;  // auto-repeat is not a release
    sys.HandleSdlEvent(repeat);
    EXPECT_EQ(move->ReadValue<Vector2>(), (Vector2{0, 1}));
    sys.HandleSdlEvent(Key(SDL_KEYUP, SDL_SCANCODE_W));
    EXPECT_EQ(move->ReadValue<Vector2>(), (Vector2{}));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 50;  // 50 from the top
    motion.motion.xrel = 4;
    motion.motion.yrel = 2;
    sys.HandleSdlEvent(motion);
    InputDevice* mouse = sys.mouse();
    ASSERT_NE(mouse, nullptr);
    // The height is 600, so 50 from the top becomes 600 - 50 = 550. The relative motion just
    // changes sign in y.
    EXPECT_EQ(mouse->TryGetControl("position")->value, (Vector2{100, 550}));
    EXPECT_EQ(mouse->TryGetControl("delta")->value, (Vector2{4, -2}));

    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    sys.HandleSdlEvent(button);
    EXPECT_TRUE(mouse->TryGetControl("rightButton")->IsPressed());

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window: 0.25 * 800 = 200 across, and (1 -
    // 0.25) * 600 = 450 up.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    sys.HandleSdlEvent(finger);
    ASSERT_NE(sys.touchscreen(), nullptr);
    EXPECT_EQ(sys.touchscreen()->TryGetControl("position")->value, (Vector2{200, 450}));
    // A touch must not also appear as a left mouse press, or one tap would reach the actions
    // twice.
    EXPECT_FALSE(mouse->TryGetControl("leftButton")->IsPressed());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    sys.HandleSdlEvent(quit);
    SDL_Event drop{};
    drop.type = SDL_DROPBEGIN;
    sys.HandleSdlEvent(drop);
    EXPECT_EQ(forwarded, (std::vector<Uint32>{SDL_QUIT, SDL_DROPBEGIN}));  // input events stay inside
}

// Owns one virtual SDL joystick at a time. A test may unplug it early, provided it puts joystick
// and index back to their empty values so that TearDown does not release them again.
class SdlPadTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // A skip in SetUp leaves out the test body, but TearDown still runs. The initialised flag
        // keeps it from quitting a subsystem that did not start.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no SDL game controllers: " << SDL_GetError();
        initialised = true;
    }
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        // The input system is reset while the SDL subsystem is still running, so any SDL handles
        // it lets go of are closed before the subsystem quits.
        InputTest::TearDown();
        if (initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    /// Plugs in a virtual pad with a vendor and product SDL knows.
    void Plug(Uint16 vendor, Uint16 product) {
        SDL_VirtualJoystickDesc d;
        // Zeroing clears the optional callbacks and masks. SDL also checks the version field and
        // refuses a description that does not carry the expected one.
        SDL_zero(d);
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.vendor_id = vendor;
        d.product_id = product;
        d.name = "Test Pad";
        index = SDL_JoystickAttachVirtualEx(&d);
        // A failed ASSERT in a helper leaves just the helper, not the calling test, so the tests
        // check the resulting gamepad for themselves.
        ASSERT_GE(index, 0) << SDL_GetError();
        // The open handle is what the virtual button and axis setters need; attaching alone
        // returns a device index.
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr);
    }
    bool initialised = false;
    // Zero is a valid device index, so -1 stands for nothing attached.
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlPadTest, HotPluggedPadReportsItsLayoutAndDrivesActions) {
    InputActionAsset& a = LoadGameActions();
    a.FindActionMap("PlayerMap")->Enable();
    InputAction* skill = a.FindAction("PlayerMap/Skill");
    InputAction* move = a.FindAction("PlayerMap/Move");
    Plug(0x054C, 0x09CC);  // a DualShock 4
    // The pad is noticed while a frame is processed, so a device exists only after this step. The
    // same holds for the button, axis and unplug changes below.
    Frame();
    InputDevice* pad = InputSystem::Get().gamepad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->layout(), "DualShockGamepad");
    EXPECT_EQ(pad->productName, "Test Pad");
    // The label follows the connected pad's layout: the south button reads "Cross" on a DualShock.
    EXPECT_EQ(skill->GetBindingDisplayString(skill->GetBindingIndexById("skill-pad-south")), "Cross");

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL's vertical stick axis is negative when pushed up, so the lowest value must arrive as +1
    // in y.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    Frame();
    EXPECT_TRUE(skill->IsPressed());
    EXPECT_NEAR(move->ReadValue<Vector2>().y, 1.0f, 1e-4f);

    // Both controls are still held when the pad goes. Removing the device has to release them, or
    // Skill and Move would stay stuck with no hardware left to end them.
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(index);
    index = -1;
    Frame();
    EXPECT_EQ(InputSystem::Get().gamepad(), nullptr);
    EXPECT_FALSE(skill->IsPressed());
    EXPECT_EQ(move->ReadValue<Vector2>(), (Vector2{}));
}

TEST_F(SdlPadTest, PadTypesMapToLayouts) {
    struct Case {
        Uint16 vendor, product;
        const char* layout;
    } cases[] = {
        {0x054C, 0x0CE6, "DualShockGamepad"},  // a DualSense
        {0x045E, 0x028E, "XInputController"},  // an Xbox 360 pad
        {0x1234, 0x5678, "Gamepad"},           // unknown to SDL
    };
    for (const Case& c : cases) {
        // Each pad is plugged in alone and fully removed before the next, so gamepad() can only
        // mean the one being checked.
        Plug(c.vendor, c.product);
        Frame();
        ASSERT_NE(InputSystem::Get().gamepad(), nullptr) << c.layout;
        EXPECT_EQ(InputSystem::Get().gamepad()->layout(), c.layout);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(index);
        index = -1;
        // This frame lets the input system process the removal; otherwise the old pad could still
        // be current when the next case looks.
        Frame();
        EXPECT_EQ(InputSystem::Get().gamepad(), nullptr) << c.layout;
    }
}

}  // namespace
}  // namespace engine::test
