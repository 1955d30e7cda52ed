// The player's control scheme follows the device used last; pads tell their layout.
#include "InputTestFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/input/PlayerInput.h"

namespace engine::test {
namespace {

// Adds a player on top of the input fixture and records each scheme change it announces.
class ControlSchemeTest : public InputTest {
protected:
    // Builds the object switched off, so PlayerInput becomes active only once its actions and the
    // change listener are in place. The test must add the devices it wants considered for the
    // initial scheme before calling this.
    PlayerInput* MakePlayer() {
        LoadGameActions();
        auto* go = GameObject::Create("Player");
        go->SetActive(false);
        auto* p = go->AddComponent<PlayerInput>();
        p->actions = asset.get();
        // Stores the scheme as it stands when the event fires, so the tests can check both the
        // number and the order of switches.
        p->onControlsChanged.AddListener(Delegate<PlayerInput&>(this, [this](PlayerInput& pi) { changes.push_back(pi.currentControlScheme()); }));
        go->SetActive(true);
        return p;
    }
    std::vector<std::string> changes;
};

TEST_F(ControlSchemeTest, SwitchesToGamepadOnItsFirstEventAndBackOnAKeyPress) {
    InputSystem::Get().AddDevice("Keyboard");
    InputSystem::Get().AddDevice("Mouse");
    PlayerInput* player = MakePlayer();
    EXPECT_EQ(player->currentControlScheme(), "Keyboard&Mouse");
    EXPECT_TRUE(changes.empty());  // the initial choice is not a change

    InputAction* skill = asset->FindAction("PlayerMap/Skill");
    int skillPresses = 0;
    // The counter's address serves as the delegate's receiver; the lambda does the counting.
    skill->performed.AddListener(Delegate<InputAction::CallbackContext&>(&skillPresses, [&](auto&) { ++skillPresses; }));

    // Plugging a pad in changes nothing; pressing a button on it does, and that very
    // press already counts for the gamepad bindings.
    InputDevice* pad = InputSystem::Get().AddDevice("XInputController");
    // Runs a frame with the pad connected but untouched, to show that its presence alone does not
    // switch.
    Frame();
    EXPECT_EQ(player->currentControlScheme(), "Keyboard&Mouse");
    script().Press("<Gamepad>/buttonSouth");
    Frame();
    EXPECT_EQ(player->currentControlScheme(), "Gamepad");
    EXPECT_EQ(changes, (std::vector<std::string>{"Gamepad"}));
    // Only the pad is paired now; keyboard and mouse have been let go.
    EXPECT_EQ(player->devices(), (std::vector<InputDevice*>{pad}));
    EXPECT_EQ(skillPresses, 1);

    // Keyboard bindings are masked while on the pad, until a key switches back.
    script().Release("<Gamepad>/buttonSouth");
    // Released and pressed within one frame: the key press both switches the scheme and counts for
    // Skill.
    script().Press("<Keyboard>/space");
    Frame();
    EXPECT_EQ(player->currentControlScheme(), "Keyboard&Mouse");
    EXPECT_EQ(changes, (std::vector<std::string>{"Gamepad", "Keyboard&Mouse"}));
    EXPECT_EQ(player->devices().size(), 2u);  // keyboard and mouse together
    // One press from the pad and one from the space key; neither the switch nor the release adds
    // another.
    EXPECT_EQ(skillPresses, 2);
}

TEST_F(ControlSchemeTest, PointerMotionAndStickNoiseDoNotSwitch) {
    InputSystem::Get().AddDevice("Gamepad");
    PlayerInput* player = MakePlayer();
    // Starts from the pad by explicit choice, so any later change must come from the events below.
    ASSERT_TRUE(player->SwitchCurrentControlScheme("Gamepad"));
    changes.clear();
    script().MovePointer({400, 300});
    script().Set("<Gamepad>/leftStick", Vector2{0.1f, 0});  // drift on the pad in use
    Frame();
    EXPECT_EQ(player->currentControlScheme(), "Gamepad");
    // A mouse button, unlike mere motion, counts as use of the mouse and switches.
    script().Press("<Mouse>/leftButton");
    Frame();
    EXPECT_EQ(player->currentControlScheme(), "Keyboard&Mouse");
}

TEST_F(ControlSchemeTest, WithSwitchingOffOnlyTheSchemesBindingsAct) {
    InputSystem::Get().AddDevice("Keyboard");
    InputSystem::Get().AddDevice("Gamepad");
    PlayerInput* player = MakePlayer();
    player->neverAutoSwitchControlSchemes = true;
    // Choosing a scheme from code still works with the flag set; only the automatic switch is off.
    player->SwitchCurrentControlScheme("Gamepad");
    InputAction* skill = asset->FindAction("PlayerMap/Skill");
    script().Press("<Keyboard>/space");
    Frame();
    EXPECT_EQ(player->currentControlScheme(), "Gamepad");
    // The space key is bound to Skill, but its binding belongs to the other scheme and is masked.
    EXPECT_FALSE(skill->IsPressed());
    // Skill also has a trigger binding on the pad, so the action itself is live and only the
    // keyboard route was closed.
    script().Press("<Gamepad>/leftTrigger");
    Frame();
    EXPECT_TRUE(skill->IsPressed());
}

TEST_F(ControlSchemeTest, CodeDrivenMouseNeverSwitchesAndStaysPaired) {
    InputSystem::Get().AddDevice("Gamepad");
    PlayerInput* player = MakePlayer();
    player->SwitchCurrentControlScheme("Gamepad");
    InputDevice* virtualMouse = InputSystem::Get().AddVirtualMouse();
    // Paired by hand, as a mouse is not part of the Gamepad scheme.
    player->PairDevice(virtualMouse);
    // Written straight to the device from code. The same button pressed by the player would switch
    // the scheme, as the pointer test above shows.
    InputSystem::Get().SetControl(*virtualMouse, "leftButton", {1, 0});
    EXPECT_EQ(player->currentControlScheme(), "Gamepad");
    auto devs = player->devices();
    // The extra device remains in the player's list alongside the scheme's own.
    EXPECT_NE(std::find(devs.begin(), devs.end(), virtualMouse), devs.end());
}

TEST_F(ControlSchemeTest, UnpluggingThePadFallsBackToKeyboardAndMouse) {
    // Keyboard and mouse are connected from the start, so the player has something to fall back
    // to.
    InputSystem::Get().AddDevice("Keyboard");
    InputSystem::Get().AddDevice("Mouse");
    InputDevice* pad = InputSystem::Get().AddDevice("DualShockGamepad");
    PlayerInput* player = MakePlayer();
    // Moves the player onto the pad first; otherwise unplugging it would prove nothing.
    script().Press("<Gamepad>/start");
    Frame();
    ASSERT_EQ(player->currentControlScheme(), "Gamepad");
    InputSystem::Get().RemoveDevice(pad);
    // The fallback happens inside RemoveDevice, with no frame in between.
    EXPECT_EQ(player->currentControlScheme(), "Keyboard&Mouse");
    // Only the last entry is compared, since the switch to the pad was recorded before it.
    EXPECT_EQ(changes.back(), "Keyboard&Mouse");
}

TEST_F(ControlSchemeTest, PadLayoutsDeriveFromGamepadAndNameTheirButtons) {
    // The printed names that prompts show for the same three controls on each layout. Position
    // decides, not the letter: buttonSouth is "A" on one pad and "B" on another.
    struct Case {
        const char* layout;
        const char* south;
        const char* start;
        const char* rightTrigger;
    } cases[] = {
        {"DualShockGamepad", "Cross", "Options", "R2"},
        {"XInputController", "A", "Menu", "RT"},
        {"SwitchProController", "B", "+", "ZR"},
        {"Gamepad", "A", "Start", "RT"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(LayoutDerivesFrom(c.layout, "Gamepad")) << c.layout;
        // A layout derives from itself, but neither its siblings nor the general Gamepad derive
        // from it.
        EXPECT_EQ(LayoutDerivesFrom(c.layout, "DualShockGamepad"), std::string(c.layout) == "DualShockGamepad") << c.layout;
        EXPECT_EQ(ControlDisplayName(c.layout, "buttonSouth"), c.south);
        EXPECT_EQ(ControlDisplayName(c.layout, "start"), c.start);
        EXPECT_EQ(ControlDisplayName(c.layout, "rightTrigger"), c.rightTrigger);
    }
    EXPECT_FALSE(LayoutDerivesFrom("Keyboard", "Gamepad"));
    EXPECT_TRUE(LayoutDerivesFrom("Touchscreen", "Pointer"));
}

TEST_F(ControlSchemeTest, DisplayStringsFollowThePadInUse) {
    InputActionAsset& a = LoadGameActions();
    InputAction* skill = a.FindAction("PlayerMap/Skill");
    InputAction* move = a.FindAction("PlayerMap/Move");
    // Binding ids from the game's actions file with their expected text. A composite joins its
    // parts with "/" in the order up, down, left, right, hence "W/S/A/D".
    struct Case {
        InputAction* action;
        const char* id;
        const char* text;
    } cases[] = {
        {skill, "skill-key", "Space"},
        {skill, "skill-mouse", "Right Button"},
        {a.FindAction("PlayerMap/Pause"), "pause-key", "Escape"},
        {move, "move-wasd", "W/S/A/D"},
        {move, "move-arrows", "Up Arrow/Down Arrow/Left Arrow/Right Arrow"},
        {skill, "skill-pad-south", "A"},  // no pad connected: generic names
    };
    for (const Case& c : cases) {
        int i = c.action->GetBindingIndexById(c.id);
        // An unknown id gives a negative index, which must not be passed on to
        // GetBindingDisplayString.
        ASSERT_GE(i, 0) << c.id;
        EXPECT_EQ(c.action->GetBindingDisplayString(i), c.text) << c.id;
    }

    std::string layout, control;
    const int south = skill->GetBindingIndexById("skill-pad-south");
    InputSystem::Get().AddDevice("DualShockGamepad");
    // The binding is written for a gamepad in general, but text and layout come from the connected
    // pad. The two outputs give what is needed to pick a button icon.
    EXPECT_EQ(skill->GetBindingDisplayString(south, &layout, &control), "Cross");
    EXPECT_EQ(layout, "DualShockGamepad");
    EXPECT_EQ(control, "buttonSouth");
    InputSystem::Get().AddDevice("XInputController");  // the newer pad is the one in use
    EXPECT_EQ(skill->GetBindingDisplayString(south, &layout, &control), "A");
    EXPECT_EQ(layout, "XInputController");
    // Both outputs may be null. The suffix names the layout of the binding, Gamepad, not that of
    // the connected pad.
    EXPECT_EQ(skill->GetBindingDisplayString(south, nullptr, nullptr, DontOmitDevice), "A [Gamepad]");
    // Skill has several pad bindings; a lookup by scheme yields "skill-pad", not the south button.
    EXPECT_EQ(skill->GetBindingIndex("Gamepad"), skill->GetBindingIndexById("skill-pad"));
}

TEST_F(ControlSchemeTest, PlayerInputReadFromContentFindsItsActionsByPath) {
    AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    auto* go = GameObject::Create("Player");
    // Kept off while the fields are read, so the component does not become active before its
    // actions are set.
    go->SetActive(false);
    auto* p = go->AddComponent<PlayerInput>();
    const TypeInfo* type = TypeRegistry::Of<PlayerInput>();
    ASSERT_NE(type, nullptr);
    ReadContext ctx;
    ctx.file = "test";
    // Fills the component from JSON through its type description. "$" is the path that reported
    // issues would start from.
    ReadFields(type, p, Json::parse(R"({"actions":"input/actions.json","defaultControlScheme":"Gamepad"})"), ctx, "$");
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(ctx.issues.empty()) << ctx.issues.front().ToString();
    ASSERT_NE(p->actions, nullptr);
    go->SetActive(true);
    // The scheme comes from defaultControlScheme, although the test itself connects no pad.
    EXPECT_EQ(p->currentControlScheme(), "Gamepad");
    EXPECT_TRUE(p->currentActionMap() && p->currentActionMap()->enabled());
    // Writing turns the asset pointer back into the path it was read from, so content survives a
    // round trip.
    EXPECT_EQ(WriteFields(type, p)["actions"], "input/actions.json");
}

}  // namespace
}  // namespace engine::test
