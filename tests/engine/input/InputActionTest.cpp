// Action phases, composites and processors, driven through scripted devices.
#include <cmath>

#include "InputTestFixture.h"

namespace engine::test {
namespace {

using Phases = std::vector<std::string>;

// A button runs started and performed in the same update. Canceled waits for the release, after
// which the action is back at Waiting, ready for another press, and not Disabled.
TEST_F(InputTest, ButtonPressAndReleaseRunStartedPerformedThenCanceled) {
    InputAction* fire = LoadGameActions().FindAction("PlayerMap/Fire");
    ASSERT_NE(fire, nullptr);
    fire->Enable();
    PhaseLog log;
    log.Attach(*fire);

    script().Press("<Mouse>/leftButton");
    Frame();
    EXPECT_EQ(log.phases, (Phases{"started", "performed"}));
    EXPECT_TRUE(fire->IsPressed());
    EXPECT_TRUE(fire->WasPressedThisFrame());
    EXPECT_TRUE(fire->triggered());

    Frame();  // held: nothing new
    EXPECT_EQ(log.phases.size(), 2u);
    // WasPressedThisFrame holds for the frame of the change alone, while IsPressed lasts as long
    // as the button is held.
    EXPECT_FALSE(fire->WasPressedThisFrame());
    EXPECT_TRUE(fire->IsPressed());

    script().Release("<Mouse>/leftButton");
    Frame();
    EXPECT_EQ(log.phases, (Phases{"started", "performed", "canceled"}));
    EXPECT_TRUE(fire->WasReleasedThisFrame());
    EXPECT_FALSE(fire->IsPressed());
    EXPECT_EQ(fire->phase(), InputActionPhase::Waiting);
}

// Both changes are queued before one Frame. They must be applied one by one; taking just the final
// state, which is "up", would lose the tap.
TEST_F(InputTest, TapWithinOneFrameStillRunsEveryPhaseInOrder) {
    InputAction* reload = LoadGameActions().FindAction("PlayerMap/Reload");
    reload->Enable();
    PhaseLog log;
    log.Attach(*reload);
    script().Press("<Keyboard>/r");
    script().Release("<Keyboard>/r");
    Frame();
    EXPECT_EQ(log.phases, (Phases{"started", "performed", "canceled"}));
    EXPECT_TRUE(reload->WasPressedThisFrame());
    EXPECT_TRUE(reload->WasReleasedThisFrame());
}

TEST_F(InputTest, StickMovedAndReleasedStartsPerformsOnEachChangeThenCancels) {
    InputActionAsset& a = LoadGameActions();
    InputAction* aim = a.FindAction("PlayerMap/Aim");
    // The mask leaves the gamepad bindings in play, so another device's binding cannot affect the
    // recorded values.
    a.SetBindingMask("Gamepad");
    aim->Enable();
    PhaseLog log;
    log.Attach(*aim);

    script().Set("<Gamepad>/rightStick", Vector2{1, 0});
    Frame();
    script().Set("<Gamepad>/rightStick", Vector2{0, 1});
    Frame();
    Frame();  // unchanged: no callback
    script().Set("<Gamepad>/rightStick", Vector2{});
    Frame();

    // The first stick change yields two entries, started and performed, and the second yields one
    // performed. Letting go yields canceled, and the idle frame between them adds nothing.
    EXPECT_EQ(log.phases, (Phases{"started", "performed", "performed", "canceled"}));
    // This is an ASSERT because the lines below index up to 3 and would read past the end of a
    // shorter list. Index 0 belongs to started.
    ASSERT_EQ(log.values.size(), 4u);
    EXPECT_EQ(log.values[1], (Vector2{1, 0}));
    EXPECT_EQ(log.values[2], (Vector2{0, 1}));
    EXPECT_EQ(log.values[3], (Vector2{}));  // canceled reads zero
    EXPECT_EQ(aim->phase(), InputActionPhase::Waiting);
}

// The dead zone works on the length of the stick vector: (0.1, 0.05) is about 0.11 long and counts
// as rest, so not even started is raised.
TEST_F(InputTest, StickInsideTheDeadzoneNeverStartsTheAction) {
    InputAction* aim = LoadGameActions().FindAction("PlayerMap/Aim");
    aim->Enable();
    PhaseLog log;
    log.Attach(*aim);
    script().Set("<Gamepad>/rightStick", Vector2{0.1f, 0.05f});
    Frame();
    EXPECT_TRUE(log.phases.empty());
    // This vector has length 1. The rescaled length is capped at 1 and the direction is kept, so
    // the value comes through unchanged.
    script().Set("<Gamepad>/rightStick", Vector2{0.6f, 0.8f});  // full length: past max
    Frame();
    EXPECT_NEAR(aim->ReadValue<Vector2>().x, 0.6f, 1e-5f);
    EXPECT_NEAR(aim->ReadValue<Vector2>().y, 0.8f, 1e-5f);
}

TEST_F(InputTest, WasdCompositeGivesUnitLengthDiagonals) {
    InputAction* move = LoadGameActions().FindAction("PlayerMap/Move");
    move->Enable();
    // About 0.707, the component of a unit diagonal: 0.5 + 0.5 = 1. Without normalising, two keys
    // would give (1, 1) and move the player about 1.41 times as fast.
    const float d = std::sqrt(0.5f);
    struct Case {
        std::vector<const char*> keys;
        Vector2 expected;
    } cases[] = {
        {{"w"}, {0, 1}},
        {{"s"}, {0, -1}},
        {{"a"}, {-1, 0}},
        {{"d"}, {1, 0}},
        {{"w", "d"}, {d, d}},
        {{"w", "a"}, {-d, d}},
        {{"s", "a"}, {-d, -d}},
        {{"s", "d"}, {d, -d}},
        {{"w", "s"}, {0, 0}},        // opposite keys cancel out
        {{"w", "s", "d"}, {1, 0}},
        {{"upArrow", "rightArrow"}, {d, d}},  // arrows are a second composite
    };
    // Each case releases its keys and steps a frame before the next, so no key carries over. The
    // message names the keys, since the line number alone would not tell which case failed.
    for (const Case& c : cases) {
        for (const char* k : c.keys) script().Press(std::string("<Keyboard>/") + k);
        Frame();
        Vector2 v = move->ReadValue<Vector2>();
        std::string label;
        for (const char* k : c.keys) label += std::string(k) + " ";
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << label;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << label;
        for (const char* k : c.keys) script().Release(std::string("<Keyboard>/") + k);
        Frame();
        EXPECT_EQ(move->ReadValue<Vector2>(), (Vector2{})) << label;
        EXPECT_EQ(move->phase(), InputActionPhase::Waiting) << label;
    }
}

// When several bindings are active, the one with the larger magnitude wins. Values are not added
// up: the stick's x is absent while W gives a full (0, 1).
TEST_F(InputTest, MostActuatedBindingDrivesAnActionWithSeveral) {
    InputActionAsset& a = LoadGameActions();
    InputAction* move = a.FindAction("PlayerMap/Move");
    move->Enable();
    script().Set("<Gamepad>/leftStick", Vector2{0.3f, 0});
    Frame();
    EXPECT_GT(move->ReadValue<Vector2>().x, 0.0f);
    EXPECT_LT(move->ReadValue<Vector2>().x, 0.3f);  // the deadzone rescales
    script().Press("<Keyboard>/w");
    Frame();
    EXPECT_EQ(move->ReadValue<Vector2>(), (Vector2{0, 1}));
    EXPECT_TRUE(move->activeDevice() && move->activeDevice()->layout() == "Keyboard");
    // The stick sends no new event here. Its held value has to be looked at again once the
    // stronger binding drops to zero.
    script().Release("<Keyboard>/w");
    Frame();
    EXPECT_GT(move->ReadValue<Vector2>().x, 0.0f);  // back to the stick
}

TEST_F(InputTest, DisablingAnActionInProgressCancelsIt) {
    InputAction* fire = LoadGameActions().FindAction("PlayerMap/Fire");
    fire->Enable();
    PhaseLog log;
    log.Attach(*fire);
    script().Press("<Mouse>/leftButton");
    Frame();
    // Disable raises canceled itself, before any further frame, so listeners that began something
    // on started get their chance to end it.
    fire->Disable();
    EXPECT_EQ(log.phases, (Phases{"started", "performed", "canceled"}));
    EXPECT_EQ(fire->phase(), InputActionPhase::Disabled);
    // A complete new press is scripted while the action is off, which would add two more phases if
    // it were still listening.
    script().Release("<Mouse>/leftButton");
    script().Press("<Mouse>/leftButton");
    Frame();
    EXPECT_EQ(log.phases.size(), 3u);  // disabled actions hear nothing
}

// Changing the mask evaluates the bindings again straight away, against the controls as they
// stand; no Frame is stepped after either later change.
TEST_F(InputTest, BindingMaskKeepsOnlyTheSchemesBindings) {
    InputActionAsset& a = LoadGameActions();
    InputAction* pause = a.FindAction("PlayerMap/Pause");
    pause->Enable();
    a.SetBindingMask("Gamepad");
    script().Press("<Keyboard>/escape");
    Frame();
    EXPECT_FALSE(pause->IsPressed());
    a.SetBindingMask("Keyboard&Mouse");  // the key held down now counts
    EXPECT_TRUE(pause->IsPressed());
    a.SetBindingMask("Gamepad");
    // Masking out the binding that holds the action down releases it, although Escape is
    // physically still pressed.
    EXPECT_FALSE(pause->IsPressed());
    EXPECT_EQ(pause->phase(), InputActionPhase::Waiting);
}

TEST_F(InputTest, ProcessorsShapeValues) {
    // Dead zones rescale (length - min) / (max - min) and clamp to 0..1. With 0.2 and 0.8, an
    // input of 0.5 gives 0.3 / 0.6 = 0.5, and -0.9 gives 0.7 / 0.6, clamped to 1 with its sign
    // kept. The stick form uses the vector's length, so (0.3, 0.4), 0.5 long, is unchanged as
    // well.
    struct Case {
        const char* text;
        Vector2 in, out;
    } cases[] = {
        {"invert", {0.5f, 0}, {-0.5f, 0}},
        {"invertVector2(invertX=false)", {1, 1}, {1, -1}},
        {"scale(factor=2)", {0.25f, 0}, {0.5f, 0}},
        {"scaleVector2(x=2,y=3)", {1, 1}, {2, 3}},
        {"clamp(min=0,max=0.5)", {0.9f, 0}, {0.5f, 0}},
        {"normalize", {3, 4}, {0.6f, 0.8f}},
        {"axisDeadzone(min=0.2,max=0.8)", {0.5f, 0}, {0.5f, 0}},
        {"axisDeadzone(min=0.2,max=0.8)", {0.1f, 0}, {0, 0}},
        {"axisDeadzone(min=0.2,max=0.8)", {-0.9f, 0}, {-1, 0}},
        {"stickDeadzone(min=0.2,max=0.8)", {0, 0.15f}, {0, 0}},
        {"stickDeadzone(min=0.2,max=0.8)", {0.3f, 0.4f}, {0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        InputProcessor p;
        std::string error;
        // A failed parse ends the test here, since applying a processor that was not filled in
        // would say nothing about its values.
        ASSERT_TRUE(InputProcessor::Parse(c.text, p, error)) << c.text << ": " << error;
        Vector2 v = p.Apply(c.in);
        EXPECT_NEAR(v.x, c.out.x, 1e-5f) << c.text;
        EXPECT_NEAR(v.y, c.out.y, 1e-5f) << c.text;
    }
    // The four failures are an unknown processor, a value that is not a number, a missing closing
    // bracket and a parameter with no value. Each must return false and also explain itself in the
    // error text.
    for (const char* bad : {"wobble", "scale(factor=x)", "scale(factor", "clamp(min)"}) {
        InputProcessor p;
        std::string error;
        EXPECT_FALSE(InputProcessor::Parse(bad, p, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(InputTest, GamepadWildcardAndAnyKeyDetectDevices) {
    InputActionAsset& a = LoadGameActions();
    InputActionMap* detector = a.FindActionMap("InputDetector");
    detector->Enable();
    int kbm = 0, pad = 0;
    // The counter's address serves as the listener's owner, which gives the two listeners distinct
    // identities.
    a.FindAction("InputDetector/KBMUsed")->started.AddListener(Delegate<InputAction::CallbackContext&>(&kbm, [&](auto&) { ++kbm; }));
    a.FindAction("InputDetector/GamepadUsed")->started.AddListener(Delegate<InputAction::CallbackContext&>(&pad, [&](auto&) { ++pad; }));
    script().Press("<Gamepad>/buttonNorth");
    Frame();
    // The button keeps the wildcard action in progress, so the stick joins a press that has
    // already started. That is why pad ends at 1 and not 2.
    script().Set("<Gamepad>/leftStick", Vector2{0, -1});  // a second control while held: no new start
    script().Press("<Keyboard>/k");
    Frame();
    EXPECT_EQ(pad, 1);
    EXPECT_EQ(kbm, 1);
}

}  // namespace
}  // namespace engine::test
