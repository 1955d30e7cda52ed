// Every screen of the battle, opened in the real scene and played to its end the way a
// player plays it: with the keyboard only, with a pad only, with the mouse only. The
// keys, buttons and pointer go in through the input devices, so the event system and
// the menu framework decide what each press does. Each screen opens with its default
// entry focused, Cancel goes back where there is a way back, and the fight resumes
// with nobody holding the pause.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/run/ChestState.h"
#include "core/run/CombatState.h"
#include "core/run/DevilDealState.h"
#include "core/run/GameController.h"
#include "core/run/OptionsState.h"
#include "core/PauseController.h"
#include "core/run/PauseState.h"
#include "core/run/PlayerDeadState.h"
#include "core/run/PowerupMenuState.h"
#include "core/run/RaduvHaloState.h"
#include "core/NotificationCenter.h"
#include "core/run/SynergyUIState.h"
#include "core/run/TransitionToRetryState.h"
#include "core/run/TransitionToTitleState.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/BattleScene.h"
#include "player/PlayerXP.h"
#include "powerups/PlayerPerks.h"
#include "ui/ChestUIController.h"
#include "ui/PowerupDescription.h"
#include "ui/SelectorImage.h"
#include "upgrades/ChestPickup.h"
#include "upgrades/DevilDealPickup.h"
#include "upgrades/HaloPickup.h"

namespace kelvane {
namespace {

using engine::GameObject;
using PowerupSystem::Powerup;

// The device a play is limited to. The helpers below use it to choose which input to send.
enum class Device { Keyboard, Pad, Mouse };

// Row's callback takes the fixture by reference and the fixture takes Row as its parameter, so one
// of the two has to be declared ahead.
class BattleScreensTest;

// One test case: its name, the device it is played with and the function that plays it. The device
// decides whether a gamepad is connected, so it must agree with the one the play uses.
struct Row {
    const char* name;
    Device device;
    // Holds plain functions as well as lambdas that pass a device on to a shared play.
    std::function<void(BattleScreensTest&)> play;
};

// GoogleTest finds this by its name and argument type. Without it, a failing case would be
// described by the raw bytes of its Row.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class BattleScreensTest : public testing::BattleSceneTest, public ::testing::WithParamInterface<Row> {
protected:
    // Keyboard and mouse are connected before the battle opens; the gamepad is added later, by the
    // test body, for pad rows alone.
    void SetUp() override {
        BattleSceneTest::SetUp();
        engine::InputSystem::Get().AddDevice("Keyboard");
        engine::InputSystem::Get().AddDevice("Mouse");
        OpenBattle();
        perks = controller->player->GetComponentInChildren<PowerupSystem::PlayerPerks>();
        // A fatal failure here keeps GoogleTest from running the test body, so no play meets a
        // null perks.
        ASSERT_NE(perks, nullptr);
        // Counted last, so that errors logged while the battle was opening are not blamed on the
        // screens.
        errorsBefore = engine::Log::ErrorCount();
    }
    void TearDown() override {
        // Compared before the base class takes the scene down, so errors from the teardown stay
        // out of the count.
        EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore) << "the screens logged errors";
        BattleSceneTest::TearDown();
    }

public:
    // The helpers from here on are public because the plays are free functions that reach the
    // fixture from outside.
    void Key(const std::string& key) { Tap("<Keyboard>/" + key); }
    void Pad(const std::string& button) { Tap("<Gamepad>/" + button); }
    void Dpad(engine::Vector2 dir) { Push("<Gamepad>/dpad", dir); }
    /// The pointer moved onto the middle of what a player sees, then a click there.
    void Click(GameObject* target) {
        // A fatal assertion leaves only the function it stands in: the click is dropped, but the
        // play that asked for it goes on to its next line.
        ASSERT_NE(target, nullptr);
        auto* rt = target->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr);
        auto& script = engine::InputSystem::Get().script();
        script.MovePointer(rt->worldRect().center());
        // The event system gets two frames to notice what lies under the pointer before the button
        // goes down.
        Frames(2);
        script.Press("<Mouse>/leftButton");
        // Press and release fall on different frames, so the interface sees the button held and
        // then let go, as in a real click.
        Frames(1);
        script.Release("<Mouse>/leftButton");
        Frames(2);
    }
    void Click(engine::Component* target) {
        // Checked here as well, since the component is dereferenced to reach its object.
        ASSERT_NE(target, nullptr);
        Click(target->gameObject());
    }
    // Searches depth first and returns the first object with that name, the root included. A null
    // root or an unknown name gives null, which Click then reports as a failure.
    static GameObject* Under(GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->name == name) return root;
        for (engine::Transform* child : root->transform()->children())
            if (GameObject* found = Under(child->gameObject(), name)) return found;
        return nullptr;
    }
    // Posts the notification of a pickup directly, so a play can open its screen without walking
    // the player to anything.
    static void Touch(const std::string& notification) { NotificationCenter::instance().PostNotification(notification, nullptr); }
    UI::PowerupMenu* Cards(const engine::Ref<GameObject>& menu) const { return menu ? menu->GetComponent<UI::PowerupMenu>() : nullptr; }

    // --- opening each screen ---
    /// Levels up and waits for the cards; returns what they offer.
    std::vector<Powerup*> OpenLevelUp() {
        Player::PlayerXP* xp = controller->playerXP.get();
        // One point more than the next level needs, so the level-up is certain. The state is
        // checked straight afterwards, before another frame runs.
        xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
        EXPECT_TRUE(InState<PowerupMenuState>());
        Frames(60);
        // The plays rely on this order matching the cards: offered[1] is the powerup on
        // toggles[1].
        return controller->GetState<PowerupMenuState>()->powerupChoices;
    }
    /// The pause key of the device (the mouse has none: its player reaches for Escape).
    void OpenPause(Device d) {
        if (d == Device::Pad) Pad("start");
        else Key("escape");
        EXPECT_TRUE(InState<PauseState>());
        // The state changes at once, but the menu gets some frames to settle before its focus is
        // checked.
        Frames(20);
        EXPECT_EQ(Focused(), controller->pauseResumeButton->gameObject()) << "the pause menu opens on Resume";
    }
    /// From the pause menu, down to an entry and into it.
    void Enter(Device d, engine::Button* entry, int downs) {
        // The mouse goes straight to the entry, so the number of steps down matters only to the
        // other devices.
        if (d == Device::Mouse) {
            Click(entry);
        } else {
            // Steps are counted from Resume, where the pause menu opens: 1 reaches Options, 2
            // Synergies and 3 giving up. A changed menu order means changing these numbers, and
            // the focus check below catches a mismatch before anything is pressed.
            for (int i = 0; i < downs; ++i) d == Device::Pad ? Dpad({0, -1}) : Key("downArrow");
            EXPECT_EQ(Focused(), entry->gameObject());
            d == Device::Pad ? Pad("buttonSouth") : Key("enter");
        }
        Frames(20);
    }
    /// Gives the run up through the pause menu and waits for the end screen's buttons.
    void OpenEndScreen(Device d) {
        OpenPause(d);
        Enter(d, controller->giveupButton.get(), 3);
        EXPECT_TRUE(InState<PlayerDeadState>());
        // The run is already over at this point, but the buttons come later, so this waits for
        // Retry to be active in the scene before looking at the focus.
        EXPECT_TRUE(WaitFor([&] { return controller->retryRunButton->gameObject()->activeInHierarchy(); }, 8));
        Frames(2);
        EXPECT_EQ(Focused(), controller->retryRunButton->gameObject()) << "the end screen opens on Retry";
    }

    // The player's perks, looked up in SetUp. The plays ask it whether a powerup was really taken.
    PowerupSystem::PlayerPerks* perks = nullptr;
    int errorsBefore = 0;
};

// --- the plays, one per screen and device ---

void LevelUpByKeys(BattleScreensTest& t) {
    std::vector<Powerup*> offered = t.OpenLevelUp();
    ASSERT_FALSE(offered.empty());
    UI::PowerupMenu* cards = t.Cards(t.controller->powerupMenu);
    EXPECT_EQ(t.Focused(), cards->toggles[0]->gameObject()) << "the first card is focused on open";
    // Right and then left ends on the first card again, so Enter must take offered[0]. This shows
    // that the arrows move the focus without choosing anything.
    t.Key("rightArrow");
    t.Key("leftArrow");
    t.Key("enter");  // Enter on a card takes it
    EXPECT_TRUE(t.perks->Has(offered[0]));
    t.ExpectFightResumed();
}
void LevelUpByPad(BattleScreensTest& t) {
    std::vector<Powerup*> offered = t.OpenLevelUp();
    ASSERT_GE(offered.size(), 2u);
    // One step right from the first card, which is why at least two must be on offer.
    t.Dpad({1, 0});
    t.Pad("buttonSouth");
    EXPECT_TRUE(t.perks->Has(offered[1]));
    t.ExpectFightResumed();
}
void LevelUpByMouse(BattleScreensTest& t) {
    std::vector<Powerup*> offered = t.OpenLevelUp();
    ASSERT_GE(offered.size(), 3u);
    UI::PowerupMenu* cards = t.Cards(t.controller->powerupMenu);
    // The mouse needs two clicks where a key needs one press: the first only turns the card's
    // toggle on, and the powerup is still not owned until Confirm.
    t.Click(cards->toggles[2].get());
    EXPECT_TRUE(cards->toggles[2]->isOn);
    EXPECT_FALSE(t.perks->Has(offered[2])) << "a click chooses; Confirm takes";
    t.Click(BattleScreensTest::Under(t.controller->powerupMenuPanel.get(), "Confirm"));
    EXPECT_TRUE(t.perks->Has(offered[2]));
    t.ExpectFightResumed();
}

Powerup* OpenChest(BattleScreensTest& t) {
    BattleScreensTest::Touch(Pickups::ChestPickup::ChestPickupEvent);
    // The notification does not have to open the screen in the same frame, so the state is waited
    // for.
    EXPECT_TRUE(t.WaitFor([&] { return t.InState<ChestState>(); }, 1));
    t.Frames(130);  // the chest bursts, the powerup rises, the buttons appear
    auto* chest = t.controller->chestUIController->GetComponent<UI::ChestUIController>();
    EXPECT_EQ(t.Focused(), chest->takeButton->gameObject()) << "the chest opens on Take";
    // Read before the play presses anything, so the caller can still ask about this powerup once
    // the screen has closed.
    return t.controller->GetState<ChestState>()->_currPowerup;
}
void ChestLeftByEscape(BattleScreensTest& t) {
    Powerup* p = OpenChest(t);
    t.Key("escape");
    // Leaving the chest still closes it and resumes the fight, but the powerup is lost.
    EXPECT_FALSE(t.perks->Has(p));
    t.ExpectFightResumed();
}
void ChestTakenByPad(BattleScreensTest& t) {
    Powerup* p = OpenChest(t);
    t.Pad("buttonSouth");
    EXPECT_TRUE(t.perks->Has(p));
    t.ExpectFightResumed();
}
void ChestTakenByMouse(BattleScreensTest& t) {
    Powerup* p = OpenChest(t);
    // Take works on its own: unlike the card menus, the chest has no separate Confirm.
    t.Click(t.controller->chestUIController->GetComponent<UI::ChestUIController>()->takeButton.get());
    EXPECT_TRUE(t.perks->Has(p));
    t.ExpectFightResumed();
}

std::vector<Powerup*> OpenDevilDeal(BattleScreensTest& t) {
    BattleScreensTest::Touch(Pickups::DevilDealPickup::DevilDealPickupEvent);
    EXPECT_TRUE(t.WaitFor([&] { return t.InState<DevilDealState>(); }, 1));
    t.Frames(30);
    EXPECT_EQ(t.Focused(), t.Cards(t.controller->devilDealMenu)->toggles[0]->gameObject());
    // Kept as a copy, in card order, so it can be compared with the player's perks after the menu
    // is gone.
    return t.controller->GetState<DevilDealState>()->powerupChoices;
}
void DevilDealByKeys(BattleScreensTest& t) {
    std::vector<Powerup*> offered = OpenDevilDeal(t);
    ASSERT_GE(offered.size(), 2u);
    // From the first card one step right, so Enter takes the second offer.
    t.Key("rightArrow");
    t.Key("enter");
    EXPECT_TRUE(t.perks->Has(offered[1]));
    t.ExpectFightResumed();
}
void DevilDealLeftByPad(BattleScreensTest& t) {
    std::vector<Powerup*> offered = OpenDevilDeal(t);
    t.Pad("buttonEast");  // Cancel leaves the deal
    // None of the offers may reach the player, not only the one that had the focus.
    for (Powerup* p : offered) EXPECT_FALSE(t.perks->Has(p));
    t.ExpectFightResumed();
}
void DevilDealByMouse(BattleScreensTest& t) {
    std::vector<Powerup*> offered = OpenDevilDeal(t);
    ASSERT_GE(offered.size(), 3u);
    // As with the level-up cards, the click selects the third offer and Confirm takes it.
    t.Click(t.Cards(t.controller->devilDealMenu)->toggles[2].get());
    t.Click(BattleScreensTest::Under(t.controller->devilDealMenuPanel.get(), "Confirm"));
    EXPECT_TRUE(t.perks->Has(offered[2]));
    t.ExpectFightResumed();
}

Powerup* OpenHalo(BattleScreensTest& t) {
    BattleScreensTest::Touch(Pickups::HaloPickup::HaloPickupEvent);
    EXPECT_TRUE(t.WaitFor([&] { return t.InState<RaduvHaloState>(); }, 1));
    t.Frames(30);
    // The halo screen has a single offer, so the focus goes to its Take button and not to a card.
    EXPECT_EQ(t.Focused(), t.controller->takeHaloButton->gameObject());
    return t.controller->GetState<RaduvHaloState>()->_currPowerup;
}
void HaloByKeys(BattleScreensTest& t) {
    Powerup* p = OpenHalo(t);
    t.Key("escape");  // the halo cannot be refused: Cancel does nothing
    EXPECT_TRUE(t.InState<RaduvHaloState>());
    // Space submits the focused button just as Enter does in the other plays. Escape before it
    // must have left both the state and the focus alone.
    t.Key("space");
    EXPECT_TRUE(t.perks->Has(p));
    t.ExpectFightResumed();
}
void HaloByPad(BattleScreensTest& t) {
    Powerup* p = OpenHalo(t);
    t.Pad("buttonSouth");
    EXPECT_TRUE(t.perks->Has(p));
    t.ExpectFightResumed();
}
void HaloByMouse(BattleScreensTest& t) {
    Powerup* p = OpenHalo(t);
    t.Click(t.controller->takeHaloButton.get());
    EXPECT_TRUE(t.perks->Has(p));
    t.ExpectFightResumed();
}

void PauseByKeys(BattleScreensTest& t) {
    t.OpenPause(Device::Keyboard);
    t.Key("escape");  // Escape closes what it opened
    t.ExpectFightResumed();
    // P opens and closes the menu as Escape does, so both keys are tried in both directions.
    t.Key("p");
    EXPECT_TRUE(t.InState<PauseState>());
    t.Frames(10);
    t.Key("p");
    t.ExpectFightResumed();
}
void PauseByPad(BattleScreensTest& t) {
    t.OpenPause(Device::Pad);
    // The pad has two ways out of the pause: Cancel here, and Start again in the second round.
    t.Pad("buttonEast");
    t.ExpectFightResumed();
    t.Pad("start");
    EXPECT_TRUE(t.InState<PauseState>());
    t.Frames(10);
    t.Pad("start");
    t.ExpectFightResumed();
}
void PauseByMouse(BattleScreensTest& t) {
    // Opened with Escape, since the mouse has no pause button, and closed with a click on Resume.
    t.OpenPause(Device::Mouse);
    t.Click(t.controller->pauseResumeButton.get());
    t.ExpectFightResumed();
}

/// Into a pause sub-screen, back out with Cancel (or its Back button), then resume.
void SubScreen(BattleScreensTest& t, Device d, engine::Button* entry, int downs, bool options) {
    t.OpenPause(d);
    t.Enter(d, entry, downs);
    if (options) EXPECT_TRUE(t.InState<OptionsState>());
    else EXPECT_TRUE(t.InState<SynergyUIState>());
    // The options menu's Back button is looked up by name, while the synergies screen's one has
    // its own field on the controller.
    GameObject* back = options ? BattleScreensTest::Under(t.controller->optionsMenu.get(), "Back")
                               : t.controller->synergiesUIBackButton->gameObject();
    EXPECT_EQ(t.Focused(), back) << "the sub-screen opens on Back";
    // Cancel climbs one level at a time: this first one must end in the pause menu and not in the
    // fight, and the second one below resumes the run.
    switch (d) {
        case Device::Keyboard: t.Key("escape"); break;
        case Device::Pad: t.Pad("buttonEast"); break;
        case Device::Mouse: t.Click(back); break;
    }
    EXPECT_TRUE(t.InState<PauseState>());
    t.Frames(20);
    // Coming back puts the focus on Resume again, not on the entry the player went in through.
    EXPECT_EQ(t.Focused(), t.controller->pauseResumeButton->gameObject());
    switch (d) {
        case Device::Keyboard: t.Key("escape"); break;
        case Device::Pad: t.Pad("buttonEast"); break;
        case Device::Mouse: t.Click(t.controller->pauseResumeButton.get()); break;
    }
    t.ExpectFightResumed();
}
// Options is one step below Resume and Synergies two; the last argument tells SubScreen which
// state and Back button to expect.
void OptionsBy(BattleScreensTest& t, Device d) { SubScreen(t, d, t.controller->optionsButton.get(), 1, true); }
void SynergiesBy(BattleScreensTest& t, Device d) { SubScreen(t, d, t.controller->synergiesButton.get(), 2, false); }

void EndScreenByKeys(BattleScreensTest& t) {
    t.OpenEndScreen(Device::Keyboard);
    GameObject* retry = t.controller->retryRunButton->gameObject();
    GameObject* title = t.controller->quitToTitleButton->gameObject();
    // There are two buttons and the focus starts on Retry. Right goes to Title, Tab wraps round to
    // Retry, Tab again gives Title, and Shift+Tab returns to Retry.
    t.Key("rightArrow");
    EXPECT_EQ(t.Focused(), title);
    t.Key("tab");  // Tab goes round the buttons
    EXPECT_EQ(t.Focused(), retry);
    t.Key("tab");
    EXPECT_EQ(t.Focused(), title);
    // Shift is pressed through the script and not tapped, because it has to stay down while Tab is
    // tapped. It is released before the arrows are tried, so they arrive without it.
    engine::InputSystem::Get().script().Press("<Keyboard>/leftShift");
    t.Key("tab");  // Shift+Tab goes back
    EXPECT_EQ(t.Focused(), retry);
    engine::InputSystem::Get().script().Release("<Keyboard>/leftShift");
    t.Key("rightArrow");
    t.Key("leftArrow");
    EXPECT_EQ(t.Focused(), retry);
    // The focus is back on Retry, so submitting must start the change to a new run and not the one
    // to the title.
    t.Key("space");
    EXPECT_TRUE(t.InState<TransitionToRetryState>());
}
void EndScreenLeftByEscape(BattleScreensTest& t) {
    t.OpenEndScreen(Device::Keyboard);
    t.Key("escape");  // the way back from the end screen is the title
    EXPECT_TRUE(t.InState<TransitionToTitleState>());
}
void EndScreenByPad(BattleScreensTest& t) {
    t.OpenEndScreen(Device::Pad);
    t.Dpad({1, 0});
    EXPECT_EQ(t.Focused(), t.controller->quitToTitleButton->gameObject());
    // Goes back to Retry before pressing, which proves that the pad can move both ways between the
    // buttons.
    t.Dpad({-1, 0});
    t.Pad("buttonSouth");
    EXPECT_TRUE(t.InState<TransitionToRetryState>());
}
void EndScreenByMouse(BattleScreensTest& t) {
    t.OpenEndScreen(Device::Mouse);
    t.Click(t.controller->retryRunButton.get());
    EXPECT_TRUE(t.InState<TransitionToRetryState>());
}

// Pointing at an entry lightens it; only the focused entry wears the ring and the arrow,
// so a mouse player never mistakes the entry under the pointer for the one Enter takes.
class HoverAndFocusTest : public testing::BattleSceneTest {};

TEST_F(HoverAndFocusTest, TheEntryUnderThePointerLooksLitAndTheFocusedOneWearsTheRing) {
    engine::InputSystem::Get().AddDevice("Keyboard");
    engine::InputSystem::Get().AddDevice("Mouse");
    OpenBattle();
    // The keyboard opens the menu, so Resume has the focus while the pointer has not yet touched
    // any entry.
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(InState<PauseState>());
    Frames(20);
    engine::Button* resume = controller->pauseResumeButton.get();
    engine::Button* options = controller->optionsButton.get();
    // An entry counts as ringed only when each SelectorImage on it has an image and that image is
    // enabled; a marker drawn in part is not enough.
    auto ringShown = [](engine::Button* b) {
        for (auto* ring : b->GetComponents<UI::SelectorImage>())
            if (!ring->img || !ring->img->enabled()) return false;
        return true;
    };
    auto tint = [](engine::Button* b) { return b->targetGraphic->transitionTint; };
    EXPECT_TRUE(ringShown(resume));
    EXPECT_FALSE(ringShown(options));
    // A copy of the tint at rest, taken before the pointer moves, for the comparison after the
    // fade.
    const engine::Color normal = tint(options);

    engine::InputSystem::Get().script().MovePointer(options->GetComponent<engine::RectTransform>()->worldRect().center());
    Frames(12);  // the tint fades in
    EXPECT_EQ(Focused(), resume->gameObject()) << "pointing moves no focus";
    // The margin of 0.05 asks for a change that can be seen, not just a rounding difference.
    EXPECT_GT(tint(options).r, normal.r + 0.05f) << "the entry under the pointer lights up";
    EXPECT_FALSE(ringShown(options));
    EXPECT_TRUE(ringShown(resume));
    EXPECT_NE(tint(options), tint(resume)) << "hover and focus look different";
}

TEST_P(BattleScreensTest, OpensFocusedAndPlaysToItsEnd) {
    const Row& row = GetParam();
    // Connected only for pad rows, so the keyboard and mouse plays run with no gamepad present. By
    // now SetUp has already opened the battle.
    if (row.device == Device::Pad) engine::InputSystem::Get().AddDevice("Gamepad");
    row.play(*this);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores. The plays also share out the outcomes: the chest is left by keyboard and taken by
// pad and mouse, while the deal is left by pad and taken by the other two.
const Row kRows[] = {
    {"LevelUp_Keyboard", Device::Keyboard, LevelUpByKeys},
    {"LevelUp_Pad", Device::Pad, LevelUpByPad},
    {"LevelUp_Mouse", Device::Mouse, LevelUpByMouse},
    {"Chest_Keyboard", Device::Keyboard, ChestLeftByEscape},
    {"Chest_Pad", Device::Pad, ChestTakenByPad},
    {"Chest_Mouse", Device::Mouse, ChestTakenByMouse},
    {"DevilDeal_Keyboard", Device::Keyboard, DevilDealByKeys},
    {"DevilDeal_Pad", Device::Pad, DevilDealLeftByPad},
    {"DevilDeal_Mouse", Device::Mouse, DevilDealByMouse},
    {"Halo_Keyboard", Device::Keyboard, HaloByKeys},
    {"Halo_Pad", Device::Pad, HaloByPad},
    {"Halo_Mouse", Device::Mouse, HaloByMouse},
    {"Pause_Keyboard", Device::Keyboard, PauseByKeys},
    {"Pause_Pad", Device::Pad, PauseByPad},
    {"Pause_Mouse", Device::Mouse, PauseByMouse},
    {"Options_Keyboard", Device::Keyboard, [](BattleScreensTest& t) { OptionsBy(t, Device::Keyboard); }},
    {"Options_Pad", Device::Pad, [](BattleScreensTest& t) { OptionsBy(t, Device::Pad); }},
    {"Options_Mouse", Device::Mouse, [](BattleScreensTest& t) { OptionsBy(t, Device::Mouse); }},
    {"Synergies_Keyboard", Device::Keyboard, [](BattleScreensTest& t) { SynergiesBy(t, Device::Keyboard); }},
    {"Synergies_Pad", Device::Pad, [](BattleScreensTest& t) { SynergiesBy(t, Device::Pad); }},
    {"Synergies_Mouse", Device::Mouse, [](BattleScreensTest& t) { SynergiesBy(t, Device::Mouse); }},
    {"EndScreen_Keyboard", Device::Keyboard, EndScreenByKeys},
    {"EndScreen_KeyboardEscape", Device::Keyboard, EndScreenLeftByEscape},
    {"EndScreen_Pad", Device::Pad, EndScreenByPad},
    {"EndScreen_Mouse", Device::Mouse, EndScreenByMouse},
};

// The generator replaces GoogleTest's running numbers with the row names, so a single case can be
// filtered as EveryScreen/BattleScreensTest.OpensFocusedAndPlaysToItsEnd/Chest_Pad.
INSTANTIATE_TEST_SUITE_P(EveryScreen, BattleScreensTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvane
