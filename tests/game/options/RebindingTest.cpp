// Rebinding on the shipped controls screen with the keys a player presses: the new key
// works in the fight and after a restart, Escape gives up without closing the screen,
// damaged or edited stored bindings give the default controls with a message, and pad
// bindings show our glyphs of the right pad family.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/run/CombatState.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "frontend/bindings/BindingDisplays.h"
#include "frontend/bindings/GamepadIcons.h"
#include "frontend/bindings/RebindSaveLoad.h"
#include "frontend/options/OptionsSetter.h"
#include "game/options/OptionsFixture.h"
#include "player/PlayerController.h"
#include "player/ReloadState.h"

namespace kelvane {
namespace {

using engine::GameObject;

class RebindingTest : public testing::OptionsFixture {
protected:
    static engine::InputAction* Reload() {
        auto* asset = engine::AssetDatabase::Load<engine::InputActionAsset>("input/actions.json");
        return asset ? asset->FindAction("PlayerMap/Reload") : nullptr;
    }
    static std::string ReloadKey() {
        engine::InputAction* a = Reload();
        return a ? a->GetBindingDisplayString(a->GetBindingIndexById("reload-key")) : "";
    }
    /// In the fight, a few shots fired and fire let go, then the key: does the survivor reload?
    bool KeyReloads(const std::string& key) {
        auto* pc = Player::PlayerController::Instance.get();
        if (!pc) return false;
        auto& script = engine::InputSystem::Get().script();
        script.Press("<Mouse>/leftButton");
        Frames(20);
        script.Release("<Mouse>/leftButton");
        Frames(40);  // the shooting state lingers a moment after fire is let go
        Tap(key);
        return dynamic_cast<Player::ReloadState*>(pc->CurrentState()) != nullptr;
    }
};

TEST_F(RebindingTest, AKeyChosenOnTheScreenReloadsInTheFightAndAfterARestart) {
    engine::Preferences::SetInt(OptionsSetter::AutoReloadKey, 0);  // only the key reloads
    OpenTitleOptions();
    OpenControls();
    GameObject* entry = Under(Controls(), "Reload Binding");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Label(entry), "R");
    Click(entry);
    EXPECT_EQ(Label(entry), "Press a key…");
    Tap("<Keyboard>/k");
    EXPECT_EQ(Label(entry), "K");
    EXPECT_EQ(ReloadKey(), "K");
    EXPECT_NE(engine::Preferences::GetString(RebindSaveLoad::RebindsKey), "");

    engine::Preferences::Save();
    RestartTheProgram();
    ASSERT_NE(OpenFight(), nullptr);
    EXPECT_EQ(ReloadKey(), "K") << "the stored binding is back after a restart";
    EXPECT_FALSE(KeyReloads("<Keyboard>/r")) << "the old key no longer reloads";
    Frames(120);
    EXPECT_TRUE(KeyReloads("<Keyboard>/k"));
}

TEST_F(RebindingTest, EscapeGivesUpTheRebindingAndStaysOnTheScreen) {
    OpenTitleOptions();
    OpenControls();
    GameObject* entry = Under(Controls(), "Fire Binding");
    Click(entry);
    EXPECT_EQ(Label(entry), "Press a key…");
    Tap("<Keyboard>/escape");
    EXPECT_EQ(Label(entry), "Left Button");
    EXPECT_TRUE(engine::FindObjectOfType<ControlsScreen>()->isOpen()) << "the Escape that gave up does not also leave";
    Tap("<Keyboard>/escape");
    EXPECT_FALSE(engine::FindObjectOfType<ControlsScreen>()->isOpen());
    EXPECT_TRUE(TitleIn<Title::OptionsMenuState>()) << "back on the options";
}

struct StoredBindings {
    const char* name;
    const char* text;
};

void PrintTo(const StoredBindings& s, std::ostream* os) { *os << s.name; }

class StoredBindingsTest : public RebindingTest, public ::testing::WithParamInterface<StoredBindings> {};

TEST_P(StoredBindingsTest, GiveTheDefaultsForWhatCannotBeUsedAndSaySo) {
    TolerateLoggedError("Binding overrides were not loaded");
    engine::Preferences::SetString(RebindSaveLoad::RebindsKey, GetParam().text);
    engine::Preferences::SetInt("LastCharacter", 1);
    ASSERT_NE(OpenFight(), nullptr);
    EXPECT_EQ(ReloadKey(), "R");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "binding")) << "the player is told";
    EXPECT_EQ(engine::Preferences::GetInt("LastCharacter", 0), 1) << "the other settings stay";
}

const StoredBindings kStored[] = {
    {"CutOff", R"({"bindings":[{"action":"PlayerMap/Reload","id":"reload-key","pa)"},
    {"NotJson", "reload = k"},
    {"UnknownBinding", R"({"bindings":[{"action":"PlayerMap/Nowhere","id":"gone","path":"<Keyboard>/k"}]})"},
};
INSTANTIATE_TEST_SUITE_P(Options, StoredBindingsTest, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RebindingTest, EachPadFamilyShowsItsOwnGlyphsAndKeysShowTheirNames) {
    auto* icons = engine::AssetDatabase::Load<GamepadIcons>("data/ui/GamepadIcons.json");
    ASSERT_NE(icons, nullptr);
    // Which family's set answers (none: no glyph, the name is shown).
    struct Case {
        const char* layout;
        const char* path;
        const GamepadIconset* set;
    } cases[] = {
        {"DualShockGamepad", "buttonSouth", &icons->psIcons},
        {"DualShockGamepad", "dpad/up", &icons->psIcons},
        {"XInputController", "buttonSouth", &icons->xboxIcons},
        {"Gamepad", "start", &icons->xboxIcons},
        {"Gamepad", "rightStickPress", &icons->xboxIcons},
        {"Gamepad", "touchpad", nullptr},
        {"Keyboard", "space", nullptr},
    };
    for (const Case& c : cases) {
        engine::Sprite* expected = c.set ? c.set->GetSprite(c.path) : nullptr;
        if (c.set) {
            EXPECT_NE(expected, nullptr) << "a glyph is drawn for " << c.path;
        }
        EXPECT_EQ(icons->GetIcon(c.layout, c.path), expected) << c.layout << " " << c.path;
    }
    EXPECT_NE(icons->psIcons.buttonSouth, icons->xboxIcons.buttonSouth) << "the two families look different";

    // On the screen: a pad in use shows the pad's rows, with glyphs in place of names.
    engine::InputSystem::Get().AddDevice("DualShockGamepad");
    OpenTitleOptions();
    OpenControls();
    engine::InputSystem::Get().script().Tap("<Gamepad>/leftShoulder");  // the pad is in use
    Frames(5);
    GameObject* fire = nullptr;
    GameObject* pad = Under(Controls(), "Pad Rows");
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->activeSelf());
    EXPECT_FALSE(Under(Controls(), "Keyboard Rows")->activeSelf());
    fire = Under(pad, "Fire Binding");
    auto* glyph = Under(fire, "Glyph")->GetComponent<engine::Image>();
    EXPECT_TRUE(glyph->enabled());
    EXPECT_EQ(glyph->sprite, icons->psIcons.rightTrigger);
    EXPECT_FALSE(Under(fire, "Label")->GetComponent<engine::Text>()->enabled());
}

}  // namespace
}  // namespace kelvane
