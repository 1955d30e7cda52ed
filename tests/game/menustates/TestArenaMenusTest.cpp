// The test arena's menus played the way a player plays them, through the input
// actions: level-up cards picked with the keys and with a pad, a chest, a devil deal,
// the halo and the pause menu with its sub-screens. Every menu equips what was picked
// and hands the fight back with the pause counter at 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/run/ChestState.h"
#include "core/run/CombatState.h"
#include "core/run/DevilDealState.h"
#include "core/run/GunEvoMenuState.h"
#include "core/run/PlayerDeadState.h"
#include "core/run/GameController.h"
#include "core/NotificationCenter.h"
#include "core/run/OptionsState.h"
#include "core/PauseController.h"
#include "core/run/PauseState.h"
#include "core/run/PowerupMenuState.h"
#include "core/run/RaduvHaloState.h"
#include "core/run/SynergyUIState.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "game/MenuHands.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "powerups/PlayerPerks.h"
#include "powerups/PowerupGenerator.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/PowerupDescription.h"
#include "ui/SynergyListUI.h"
#include "upgrades/ChestPickup.h"
#include "upgrades/DevilDealPickup.h"
#include "upgrades/HaloPickup.h"
#include "testkit/game/BattleTest.h"

using namespace kelvane;
using engine::GameObject;

namespace {

// The menus must log no error: the kit's check fails a test that does.
class TestArenaMenusTest : public testkit::ArenaTest, public kelvane::testing::MenuHands {
protected:
    // Every test needs controller, player and perks. A fatal failure here makes the framework skip
    // the test body, so the tests use the three pointers without checking them again.
    void SetUp() override {
        ArenaTest::SetUp();
        // An ASSERT in the base SetUp returns only from that function, so its failure has to be
        // looked for here before the scene is searched.
        if (HasFatalFailure()) return;
        GameObject* run = GameObject::Find("Run");
        ASSERT_NE(run, nullptr);
        controller = run->GetComponent<GameController>();
        ASSERT_NE(controller, nullptr);
        player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        perks = player->GetComponentInChildren<PowerupSystem::PlayerPerks>();
        ASSERT_NE(perks, nullptr);
        // Tests must start in combat with no hold on the pause. Only then does a count of 1 later
        // mean that the open menu holds it exactly once.
        ASSERT_TRUE(WaitFor([&] { return InState<CombatState>(); }, 5)) << "the opening never ended";
        EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0);
    }
    /// What a pickup posts when the player touches it.
    static void Touch(const std::string& notification) { NotificationCenter::instance().PostNotification(notification, nullptr); }
    // An empty reference gives null instead of being followed, so the caller's ASSERT_NE reports a
    // missing menu as a plain test failure.
    UI::PowerupMenu* Cards(const engine::Ref<GameObject>& menuObject) const {
        return menuObject ? menuObject->GetComponent<UI::PowerupMenu>() : nullptr;
    }

    // Plain pointers into the arena scene. The framework builds a new fixture object for each
    // test, so SetUp looks them up again each time.
    GameObject* player = nullptr;
    PowerupSystem::PlayerPerks* perks = nullptr;
};

// Levels up three times in one fight and picks card 0, then 1, then 2. This also proves that the
// menu can open again after it has closed and that its focus returns to the first card.
TEST_F(TestArenaMenusTest, LevelUpsOpenTheCardsAndTheKeysPickThem) {
    auto* xp = player->GetComponent<Player::PlayerXP>();
    ASSERT_NE(xp, nullptr);
    auto* state = controller->GetState<PowerupMenuState>();
    for (int pick = 0; pick < 3; ++pick) {
        SCOPED_TRACE(pick);
        // The amount is worked out from the level held before the call, plus one point over the
        // need. The menu state is expected right after the call, with no frame in between.
        xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
        ASSERT_TRUE(InState<PowerupMenuState>());
        EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);
        Frames(50);  // the banner and the light swell, then the cards
        // Checked with ASSERT because the choices are indexed by pick further down.
        ASSERT_EQ(state->powerupChoices.size(), 5u);
        UI::PowerupMenu* cards = Cards(controller->powerupMenu);
        ASSERT_NE(cards, nullptr);
        // The menu opens on the first card; each arrow moves one card right.
        EXPECT_EQ(Focused(), cards->toggles[0]->gameObject());
        // The first round taps nothing, the last taps twice and lands on the third card.
        for (int i = 0; i < pick; ++i) Tap("<Keyboard>/rightArrow");
        EXPECT_EQ(Focused(), cards->toggles[pick]->gameObject());
        // The card at a position on screen must stand for the choice at the same index; the
        // comparison with toggledData ties the two lists together before anything is confirmed.
        PowerupSystem::Powerup* chosen = state->powerupChoices[pick];
        EXPECT_EQ(cards->toggledData(), chosen);
        Tap("<Keyboard>/downArrow");  // to Confirm
        Tap("<Keyboard>/enter");
        EXPECT_TRUE(perks->Has(chosen)) << chosen->path;
        EXPECT_TRUE(InState<PowerupMenuState>());  // the closing animation runs first
        // Stepping one frame at a time measures the closing animation. From 56 to 64 frames pass
        // the check, and the cap of 200 turns a menu that never closes into a failure instead of
        // an endless loop.
        int frames = 0;
        while (!InState<CombatState>() && frames < 200) Frames(1), ++frames;
        EXPECT_NEAR(frames, 60, 4) << "the fight resumes a second after the pick";
        ExpectFightResumed();
    }
}

// With a pad, one push and one press of the south button are enough. The walk down to Confirm that
// the keyboard test makes is not needed.
TEST_F(TestArenaMenusTest, APadPicksACardByChoosingItTwiceAndARerollDrawsAgainOnce) {
    // The pad is added before the level-up, so it is already there when the menu opens and sets
    // its first focus.
    engine::InputSystem::Get().AddDevice("Gamepad");
    // The flag is static and not part of the menu, so it is set before the level-up that opens the
    // cards.
    PowerupSystem::PowerupGenerator::CanReroll = true;
    auto* xp = player->GetComponent<Player::PlayerXP>();
    xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
    Frames(50);
    auto* state = controller->GetState<PowerupMenuState>();
    UI::PowerupMenu* cards = Cards(controller->powerupMenu);
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(controller->powerupRerollButton);
    EXPECT_TRUE(controller->powerupRerollButton->gameObject()->activeSelf());
    EXPECT_EQ(Focused(), cards->toggles[0]->gameObject());  // a pad starts on the first card

    // Pressed through the button itself, so the focus stays on the cards. The button must hide at
    // once, which is what limits the player to one reroll, and the new draw must again fill all
    // five places.
    controller->powerupRerollButton->Press();
    EXPECT_FALSE(controller->powerupRerollButton->gameObject()->activeSelf());
    EXPECT_EQ(state->powerupChoices.size(), 5u);

    Push("<Gamepad>/dpad", {1, 0});
    EXPECT_EQ(Focused(), cards->toggles[1]->gameObject());
    // Read only after the reroll. A pointer taken before it could name a card that is no longer on
    // offer.
    PowerupSystem::Powerup* chosen = state->powerupChoices[1];
    Tap("<Gamepad>/buttonSouth");
    EXPECT_TRUE(perks->Has(chosen));
    ExpectFightResumed();
}

TEST_F(TestArenaMenusTest, AChestRevealsItsPowerupAndTakeEquipsIt) {
    // Posting the event is enough to open the chest; no pickup object has to be spawned or walked
    // into.
    Touch(Pickups::ChestPickup::ChestPickupEvent);
    ASSERT_TRUE(WaitFor([&] { return InState<ChestState>(); }, 1));
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);
    auto* state = controller->GetState<ChestState>();
    ASSERT_NE(state->_currPowerup, nullptr);
    Frames(130);  // the chest bursts, the powerup rises, the buttons appear, Take focused
    Tap("<Keyboard>/enter");
    // The state still holds its powerup after the take, so the check can read it here without a
    // copy made beforehand.
    EXPECT_TRUE(perks->Has(state->_currPowerup));
    ExpectFightResumed();
}

TEST_F(TestArenaMenusTest, ADevilDealTakesOneOfThreeCards) {
    // Added before the deal opens, as in the level-up test with a pad.
    engine::InputSystem::Get().AddDevice("Gamepad");
    Touch(Pickups::DevilDealPickup::DevilDealPickupEvent);
    ASSERT_TRUE(WaitFor([&] { return InState<DevilDealState>(); }, 1));
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);
    auto* state = controller->GetState<DevilDealState>();
    ASSERT_EQ(state->powerupChoices.size(), 3u);
    Frames(30);
    // Two pushes move from card 0 over card 1 to card 2, the last of the three, so the choice read
    // below is the one at index 2.
    Push("<Gamepad>/dpad", {1, 0});
    Push("<Gamepad>/dpad", {1, 0});
    PowerupSystem::Powerup* chosen = state->powerupChoices[2];
    Tap("<Gamepad>/buttonSouth");
    EXPECT_TRUE(perks->Has(chosen));
    ExpectFightResumed();
}

// Same course as the chest, with one powerup and Take in focus, but 30 frames are enough before
// the key is pressed.
TEST_F(TestArenaMenusTest, TheHaloGivesItsPowerup) {
    Touch(Pickups::HaloPickup::HaloPickupEvent);
    ASSERT_TRUE(WaitFor([&] { return InState<RaduvHaloState>(); }, 1));
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);
    auto* state = controller->GetState<RaduvHaloState>();
    ASSERT_NE(state->_currPowerup, nullptr);
    Frames(30);
    Tap("<Keyboard>/enter");  // on Take, focused on open
    EXPECT_TRUE(perks->Has(state->_currPowerup));
    ExpectFightResumed();
}

// The sub-screens are visited on top of the pause. The counter is 1 when the menu opens and must
// still be 1 after both visits, so that the single Resume at the end brings it down to 0.
TEST_F(TestArenaMenusTest, ThePauseMenuLeadsToItsScreensAndBack) {
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(InState<PauseState>());
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);
    // Frames pass after each change of screen, so that the focus is read and the next key sent
    // once the new screen has had time to open.
    Frames(20);
    EXPECT_EQ(Focused(), controller->pauseResumeButton->gameObject());

    Tap("<Keyboard>/downArrow");  // Options
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(InState<OptionsState>());
    Frames(20);
    // The same key that opened the pause menu steps back just one level here, to the pause menu
    // and not to the fight.
    Tap("<Keyboard>/escape");  // cancel leaves the options
    ASSERT_TRUE(InState<PauseState>());

    Frames(20);
    EXPECT_EQ(Focused(), controller->pauseResumeButton->gameObject());  // back on Resume
    Tap("<Keyboard>/downArrow");
    Tap("<Keyboard>/downArrow");  // Synergies
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(InState<SynergyUIState>());
    auto* list = GameObject::Find("Synergy List")->GetComponentInChildren<UI::SynergyListUI>();
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->count(), 2);
    Frames(20);
    Tap("<Keyboard>/enter");  // Back, focused on open
    ASSERT_TRUE(InState<PauseState>());
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);

    Frames(20);
    Tap("<Keyboard>/enter");  // Resume
    ExpectFightResumed();
}

TEST_F(TestArenaMenusTest, FewerChoicesHideTheLastCardsAndNoRerollWithoutTheRight) {
    // The number of choices and the reroll right are both set before the level-up, because the
    // menu draws its cards and shows its button when it opens.
    controller->numPowerupChoices = 3;
    PowerupSystem::PowerupGenerator::CanReroll = false;
    auto* xp = player->GetComponent<Player::PlayerXP>();
    xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
    Frames(50);
    UI::PowerupMenu* cards = Cards(controller->powerupMenu);
    ASSERT_NE(cards, nullptr);
    // All five toggles stay in the menu's list and only their active flag differs: 0, 1 and 2 are
    // shown, 3 and 4 hidden.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cards->toggles[i]->gameObject()->activeSelf(), i < 3) << i;
    EXPECT_FALSE(controller->powerupRerollButton->gameObject()->activeSelf());
    EXPECT_EQ(controller->GetState<PowerupMenuState>()->powerupChoices.size(), 3u);
}

// No key is pressed in this test. The menu state is still entered, finds nothing to draw and has
// to leave by itself, or the player would be stuck in a paused fight.
TEST_F(TestArenaMenusTest, ALevelUpWithAnEmptiedPoolHandsTheFightBack) {
    auto* gen = PowerupSystem::PowerupGenerator::Instance.get();
    ASSERT_NE(gen, nullptr);
    // Both the general pool and the character's own pool are emptied, so that neither can supply a
    // card.
    gen->powerupPool.clear();
    gen->characterPool.reset();
    // The capture starts before the level-up to catch what the draw logs. A warning is expected,
    // as an error would fail the test.
    engine::LogCapture log;
    auto* xp = player->GetComponent<Player::PlayerXP>();
    xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
    ASSERT_TRUE(InState<PowerupMenuState>());
    Frames(50);
    EXPECT_TRUE(controller->GetState<PowerupMenuState>()->powerupChoices.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no powerup left to offer"));
    ExpectFightResumed();
}

TEST_F(TestArenaMenusTest, LeavingAChestKeepsItsPowerupInThePoolTakingOneCountsATake) {
    auto* gen = PowerupSystem::PowerupGenerator::Instance.get();
    ASSERT_NE(gen, nullptr);
    // A pool of a single powerup makes the chest's draw certain, so both visits must show the same
    // one.
    PowerupSystem::PowerupPoolProfile own;
    own.powerupPool = {gen->profile->powerupPool[0]};
    gen->SetCharacterPowerupPool(&own);
    ASSERT_TRUE(gen->characterPool.has_value());
    // Read from the generator's pool after it was set, since that is the count a take lowers.
    const int before = gen->characterPool->front().numTimeRepeatable;
    auto* chest = controller->GetState<ChestState>();
    struct Case {
        const char* button;
        bool takes;
    };
    // Leave has to come first. After a take the player would already have the powerup, and a pool
    // with one use left would be empty, so the second chest could not offer it.
    for (const Case c : {Case{"Leave", false}, Case{"Take", true}}) {
        SCOPED_TRACE(c.button);
        Touch(Pickups::ChestPickup::ChestPickupEvent);
        ASSERT_TRUE(InState<ChestState>());
        EXPECT_EQ(chest->_currPowerup, own.powerupPool[0]);
        Frames(130);  // Take is focused
        // The focus starts on Take, and one step right reaches Leave.
        if (!c.takes) Tap("<Keyboard>/rightArrow");
        EXPECT_EQ(Focused()->name, c.button);
        Tap("<Keyboard>/enter");
        EXPECT_EQ(perks->Has(own.powerupPool[0]), c.takes);
        ExpectFightResumed();
    }
    // One take from the character's pool; leaving took nothing.
    ASSERT_TRUE(gen->characterPool.has_value());
    // An entry on its last use is removed from the pool; otherwise its count drops by one. With 3
    // uses, one take leaves 2, while a count of 1 would show that leaving had been charged as
    // well.
    if (before == 1)
        EXPECT_TRUE(gen->characterPool->empty());
    else
        EXPECT_EQ(gen->characterPool->front().numTimeRepeatable, before - 1);
}

// Covers the order of events at the end of a deal: the pick is applied first, then empty hearts
// send the run to the dead state instead of back to combat.
TEST_F(TestArenaMenusTest, APickThatLeavesNoHeartsEndsInTheDeadState) {
    Touch(Pickups::DevilDealPickup::DevilDealPickupEvent);
    ASSERT_TRUE(InState<DevilDealState>());
    Frames(30);
    player->GetComponent<Player::PlayerHealth>()->SetHP(0);  // as a deal that costs the last heart would
    // A deal that adds or takes heart containers would set the hearts anew; this one does not.
    UI::PowerupMenu* deals = Cards(controller->devilDealMenu);
    auto* noHearts = engine::AssetDatabase::Load<PowerupSystem::Powerup>("data/powerups/devil/Frenzy.json");
    ASSERT_NE(noHearts, nullptr);
    // Every card gets the same powerup, so it does not matter which one is toggled when the deal
    // is confirmed.
    for (int i = 0; i < static_cast<int>(deals->toggles.size()); ++i) deals->SetData(i, noHearts);
    deals->OnConfirmClicked();
    EXPECT_TRUE(InState<PlayerDeadState>());
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0) << "the deal let go of its pause";
}

// Giving up leaves the pause menu by another way than Resume, so its hold on the counter and its
// panel must be cleared on this path too.
TEST_F(TestArenaMenusTest, GivingUpEndsTheRunAndLetsGoOfThePauseMenusHold) {
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(InState<PauseState>());
    Frames(20);
    for (int i = 0; i < 3; ++i) Tap("<Keyboard>/downArrow");  // from Resume: Options, Synergies, Give Up
    EXPECT_EQ(Focused(), controller->giveupButton->gameObject());
    Tap("<Keyboard>/enter");
    EXPECT_TRUE(InState<PlayerDeadState>());
    EXPECT_EQ(player->GetComponent<Player::PlayerHealth>()->hp(), 0);
    // What is left is the dead state's own (none yet).
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0);
    EXPECT_FALSE(GameObject::Find("Pause Menu")->GetComponentInChildren<UI::Panel>()->isShown());
}

TEST_F(TestArenaMenusTest, TheGunEvolutionHoldsThePauseUntilAnEntryIsPicked) {
    // The arena has no evolution screen; a one-entry menu stands in for it.
    GameObject* panelObject = GameObject::Create("Evolutions");
    panelObject->AddComponent<engine::RectTransform>();
    panelObject->AddComponent<engine::CanvasGroup>();
    panelObject->AddComponent<UI::Panel>();
    auto* menu = panelObject->AddComponent<UI::Menu>();
    GameObject* entry = GameObject::Create("Evolution");
    entry->transform()->SetParent(panelObject->transform());
    menu->entries.push_back(entry->AddComponent<UI::MenuEntry>());
    // The controller keeps the panel and the menu as two references; here both point to the one
    // object that carries both components.
    controller->gunEvoPanel = panelObject;
    controller->gunEvoMenu = panelObject;
    Frames(2);

    engine::LogCapture log;
    // The event is raised by hand with level 20, which spares the test earning the levels before
    // it.
    player->GetComponent<Player::PlayerXP>()->OnLevelChanged.Invoke(20);
    ASSERT_TRUE(InState<GunEvoMenuState>());
    EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 1);
    Frames(50);
    EXPECT_TRUE(panelObject->GetComponent<UI::Panel>()->isShown());
    // The arena's pistol offers three; the stand-in has room for the first.
    auto* evo = dynamic_cast<GunEvoMenuState*>(controller->CurrentState());
    ASSERT_NE(evo, nullptr);
    EXPECT_EQ(evo->drawnEvolutions.size(), 3u);
    // The only entry stands for the first of the three drawn evolutions.
    menu->entries[0]->Press();
    Frames(30);
    EXPECT_TRUE(InState<GunEvoMenuState>());  // the gun changes form first
    ExpectFightResumed();
}

TEST_F(TestArenaMenusTest, WithoutAnEvolutionScreenLevelTwentyHandsTheFightBack) {
    // A scene without the evolution screen, like the battle before evolutions exist.
    controller->gunEvoPanel = nullptr;
    // Both references are cleared before the level event, and the state is still entered. It must
    // then warn and let go of the pause without any input.
    controller->gunEvoMenu = nullptr;
    Frames(2);

    engine::LogCapture log;
    player->GetComponent<Player::PlayerXP>()->OnLevelChanged.Invoke(20);
    ASSERT_TRUE(InState<GunEvoMenuState>());
    Frames(60);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No gun evolution can be offered"));
    ExpectFightResumed();
}

// Needs no arena, because the draw is a static function that works on plain indexes.
TEST(GunEvoDraw, DrawsDistinctEvolutionsAndOffersWhatThereIsWhenTooFew) {
    // The draw is random, so one good result proves little: three independent picks out of four
    // would be distinct 3 times in 8. Fifty rounds make such luck practically impossible.
    for (int round = 0; round < 50; ++round) {
        std::vector<int> drawn = GunEvoMenuState::DrawDistinct(4, 3);
        ASSERT_EQ(drawn.size(), 3u);
        // std::unique only compares neighbours, so the indexes are sorted first. A draw of 2, 0, 2
        // becomes 0, 2, 2, and the end it returns then falls short of the vector's end.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end());
        for (int d : drawn) EXPECT_TRUE(d >= 0 && d < 4);
    }
    EXPECT_EQ(GunEvoMenuState::DrawDistinct(3, 3).size(), 3u);
    engine::LogCapture log;
    // With two evolutions for three places, both are offered in order and a warning is logged,
    // instead of repeating one to fill the gap.
    EXPECT_EQ(GunEvoMenuState::DrawDistinct(2, 3), (std::vector<int>{0, 1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "needs 3"));
}

}  // namespace
