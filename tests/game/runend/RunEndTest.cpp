// How a run ends: defeat closes the light and shows the score, victory at the time
// limit clears the field, and leaving the end screen adds the score to the points and
// saves before the next scene loads.
#include <fstream>

#include "core/run/HasturUnlockedState.h"
#include "core/run/KillEnemiesState.h"
#include "core/run/PlayerDeadState.h"
#include "core/run/RavenUnlockedState.h"
#include "core/run/TransitionToRetryState.h"
#include "engine/ui/Text.h"
#include "frontend/localization/LocalizationSystem.h"
#include "game/runend/RunEndFixture.h"

namespace kelvane {
namespace {

using RunEndTest = testing::RunEndFixture;

// Binary mode keeps the bytes as written, so the result can be compared with the JSON string
// directly. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(RunEndTest, DefeatClosesTheLightThenTheEndScreenShowsTheThreeScoresAndTheirTotal) {
    testkit::ReachTheFight(kDt);
    // Set after the fight is reached, so the lead-in cannot add to it. The 95.2 seconds show as
    // 01:35 but score 96, because the display drops the fraction and the score rounds it up.
    timer->timer = 95.2f;
    // Level 6 means five levels earned, as the run starts at level 1. At 100 points each they
    // bring 500.
    xp->level = 6;
    enemies[0]->AutoKill(true);
    // A second way to die: 20 damage against 10 HP. Both ways have to count, which makes two kills
    // and two points.
    enemies[1]->HPChange(-20);
    bystander->AutoKill(true);  // not an enemy: no kill

    health->AutoKill();
    ASSERT_NE(dynamic_cast<PlayerDeadState*>(controller->CurrentState()), nullptr);
    EXPECT_FALSE(rig->enabled());
    EXPECT_TRUE(ai->playerRepel);
    // Together with the 0.2 seconds further down, this brackets the end screen's opening: still
    // closed after 1.9 seconds, open by 2.1.
    Step(1.9f);
    EXPECT_FLOAT_EQ(timer->timer, 95.2f) << "the timer stopped at the death";
    EXPECT_FALSE(Shown(endScreen->youDiedPanel));
    EXPECT_FALSE(PauseController::isPaused()) << "the losing vision runs on game time";

    Step(0.2f);
    EXPECT_TRUE(Shown(endScreen->youDiedPanel));
    EXPECT_FALSE(Shown(endScreen->youSurvivedPanel));
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(PauseController::isPaused());

    const std::string time = LocalizationSystem::GetLocalizedValue("end_time_survived");
    // An empty translation would let the line checks below pass without a label, so it is ruled
    // out first.
    ASSERT_FALSE(time.empty());
    EXPECT_EQ(TextOf(endScreen->timeSurvivedTMP), time + " <color=#F5D6C1>(01:35)</color>");
    EXPECT_EQ(TextOf(endScreen->enemiesKilledTMP),
              LocalizationSystem::GetLocalizedValue("end_enemies_killed") + " <color=#F5D6C1>(2)</color>");
    EXPECT_EQ(TextOf(endScreen->levelsEarnedTMP),
              LocalizationSystem::GetLocalizedValue("end_levels_earned") + " <color=#F5D6C1>(5)</color>");
    EXPECT_EQ(TextOf(endScreen->timeSurvivedScoreTMP), "96");
    EXPECT_EQ(TextOf(endScreen->enemiesKilledScoreTMP), "2");
    EXPECT_EQ(TextOf(endScreen->levelsEarnedScoreTMP), "500");
    // 96 for time, 2 for kills and 500 for levels.
    EXPECT_EQ(TextOf(endScreen->totalScoreTMP), "598");
}

TEST_F(RunEndTest, TheEndScreenRevealsItsLinesOnRealTimeWhilePaused) {
    MapData endless;
    endless.endless = true;
    // SelectedMap holds a pointer to this local, which therefore has to stay in scope while the
    // run reads it.
    SelectedMap::MapData = &endless;
    engine::GameObject* leaderboard = engine::GameObject::Create("Leaderboard");
    leaderboard->SetActive(false);
    controller->leaderBoardPanel = leaderboard;
    testkit::ReachTheFight(kDt);
    health->AutoKill();
    // Two seconds bring the run to the paused end screen, and the reveal times below count from
    // there.
    Step(2.0f);
    ASSERT_TRUE(PauseController::isPaused());
    EXPECT_TRUE(leaderboard->activeSelf()) << "an endless run shows the leaderboard";
    ASSERT_EQ(endScreen->scorePanels.size(), 4u);
    // The first line appears between 1.4 and 1.55 seconds. The other three follow within the next
    // 0.3, so they are spaced by about a tenth of a second.
    Step(1.4f);
    EXPECT_FALSE(Shown(endScreen->scorePanels[0]));
    Step(0.15f);
    EXPECT_TRUE(Shown(endScreen->scorePanels[0]));
    EXPECT_FALSE(Shown(endScreen->scorePanels[1]));
    Step(0.3f);
    for (auto& p : endScreen->scorePanels) EXPECT_TRUE(Shown(p));
    EXPECT_FALSE(Shown(endScreen->quitButtonPanel));
    // The quit button comes after the last line, hidden at 1.85 seconds and shown by 2.85. All of
    // this passes while the game is paused.
    Step(1.0f);
    EXPECT_TRUE(Shown(endScreen->quitButtonPanel));
    EXPECT_TRUE(Shown(endScreen->screenCoverPanel));
}

// One way of leaving the end screen and what it should cause. playedGame is the flag expected in
// the save, so it is compared just when withRecord is set.
struct Leaving {
    const char* name;
    bool retry;
    bool withRecord;
    const char* scene;
    bool playedGame;
};

TEST_F(RunEndTest, LeavingAddsTheTotalToThePointsAndSavesBeforeTheNextSceneLoads) {
    const Leaving cases[] = {
        {"retry", true, true, "Untitled", false},
        {"return to title", false, true, "TitleScreen", true},
        {"no record: points only", true, false, "Untitled", false},
    };
    for (const Leaving& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already called SetUp once, so each case tears that run down and builds its
        // own. Points, pause state and save data then do not carry over.
        TearDown();
        SetUp();
        if (c.withRecord) {
            SaveSystem::data = SaveData{};
            // The record and the tracker both start at 100, so that both can be expected to end at
            // 131.
            SaveSystem::data->points = 100;
        }
        PointsTracker::SetPts(100);
        testkit::ReachTheFight(kDt);
        timer->timer = 30.5f;  // 31 points
        health->AutoKill();
        // Long enough for the two seconds before the end screen and for the reveal that ends with
        // the quit button.
        Step(5.0f);
        ASSERT_TRUE(Shown(endScreen->quitButtonPanel));
        engine::Button* button = (c.retry ? controller->retryRunButton : controller->quitToTitleButton).get();
        ASSERT_NE(button, nullptr);
        button->Press();
        EXPECT_FALSE(Shown(endScreen->youDiedPanel)) << "the end screen hides first";

        // The scene change falls between 1.4 and 1.6 seconds after the press. Just before it,
        // neither the points nor the scene may have changed.
        Step(1.4f);
        EXPECT_EQ(PointsTracker::pts(), 100);
        EXPECT_TRUE(loadedScene.empty());
        Step(0.2f);
        EXPECT_EQ(loadedScene, c.scene);
        // 100 held plus 31 for the time, with no kills and no levels earned. The loader took this
        // value, so the total was already added when loading began.
        EXPECT_EQ(pointsWhenLoaded, 131);
        EXPECT_FALSE(PauseController::isPaused()) << "the end screen's pause is lifted";
        // Checks the amount behind the pause flag as well, which must be back at zero for the next
        // scene.
        EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0);
        if (c.withRecord) {
            EXPECT_EQ(SaveSystem::data->points, 131);
            EXPECT_EQ(SaveSystem::data->playedGame, c.playedGame);
            // The file has to match the record in memory exactly, which means it was written after
            // the points and the played flag were updated.
            EXPECT_EQ(ReadFile(dataDir / "gamedata.json"), SaveSystem::data->ToJson());
        } else {
            EXPECT_FALSE(SaveSystem::data.has_value());
            EXPECT_FALSE(std::filesystem::exists(dataDir / "gamedata.json")) << "nothing is written without a record";
        }
    }
}

TEST_F(RunEndTest, VictoryComesWithTheLimitAndEmptiesTheField) {
    timer->timeLimit = 10;
    testkit::ReachTheFight(kDt);
    // At 9.2 of 10 seconds less than one second remains, so the warning has gone out while the
    // fight goes on.
    Step(9.2f);
    EXPECT_TRUE(timer->oneSecondWarningSent);
    EXPECT_NE(dynamic_cast<CombatState*>(controller->CurrentState()), nullptr) << "the warning is not the end";
    EXPECT_GT(enemies[0]->HP, 0);

    Step(1.0f);
    ASSERT_NE(dynamic_cast<KillEnemiesState*>(controller->CurrentState()), nullptr);
    // The steps add up to 10.2 seconds, yet the timer reads exactly the limit and still does so
    // after the later steps.
    EXPECT_FLOAT_EQ(timer->timer, 10.0f);
    // The field is cleared within a third of a second or so, before the end screen pauses the
    // game.
    Step(0.35f);
    for (Health* e : enemies) EXPECT_EQ(e->HP, 0);
    EXPECT_EQ(bystander->HP, 10) << "only enemies are cleared";
    EXPECT_EQ(score->GetScore().enemiesKilled, 3) << "cleared enemies count as kills";
    EXPECT_FALSE(PauseController::isPaused());
    Step(1.5f);
    EXPECT_TRUE(PauseController::isPaused());
    EXPECT_FLOAT_EQ(timer->timer, 10.0f);

    Step(0.6f);
    // With no character to unlock, the same state that cleared the field also shows the end
    // screen.
    EXPECT_NE(dynamic_cast<KillEnemiesState*>(controller->CurrentState()), nullptr);
    EXPECT_TRUE(Shown(endScreen->youSurvivedPanel));
    EXPECT_FALSE(Shown(endScreen->youDiedPanel));
    // 10 for the time and 3 for the cleared enemies. Whole seconds are not rounded up further.
    EXPECT_EQ(TextOf(endScreen->totalScoreTMP), "13");
    Step(3.0f);
    ASSERT_TRUE(controller->retryRunButton);
    controller->retryRunButton->Press();
    // The press changes the state at once, without waiting for a frame.
    EXPECT_NE(dynamic_cast<TransitionToRetryState*>(controller->CurrentState()), nullptr);
}

struct MapUnlock {
    const char* map;
    int savedFlags;      // flags in the record before the run
    int alreadyUnlocked; // -1: none
    int expectIndex;     // -1: no unlock panel
};

TEST_F(RunEndTest, AVictoryOnTheTempleOrThePumpkinPatchUnlocksItsCharacter) {
    // The rows vary the size of the saved list. With 3 flags it has to grow to reach index 8, and
    // with 12 it already holds index 9 and must not shrink. The last two rows expect no panel: one
    // character is already unlocked, and the other map has none to give.
    const MapUnlock cases[] = {
        {"R5V_Temple", 3, -1, 8},
        {"R5V_PumpkinPatch", 12, -1, 9},
        {"R5V_Temple", 10, 8, -1},
        {"TestMap", 10, -1, -1},
    };
    for (const MapUnlock& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " " + std::to_string(c.alreadyUnlocked));
        TearDown();
        SetUp();
        MapData map;
        map.name = c.map;
        SelectedMap::MapData = &map;
        SaveSystem::data = SaveData{};
        SaveSystem::data->characterUnlocks = UnlockData(c.savedFlags);
        // This needs the list to reach the index already: the one row that uses it has 10 flags
        // and sets index 8.
        if (c.alreadyUnlocked >= 0) SaveSystem::data->characterUnlocks->unlocks[c.alreadyUnlocked] = true;
        engine::GameObject* panels[2];
        engine::Button* confirms[2];
        for (int i = 0; i < 2; ++i) {
            panels[i] = engine::GameObject::Create(i == 0 ? "Hastur panel" : "Raven panel");
            // Hidden at the start, so an active panel later proves that the unlock state opened
            // it.
            panels[i]->SetActive(false);
            confirms[i] = engine::GameObject::Create("Confirm")->AddComponent<engine::Button>();
        }
        controller->hasturUnlockedPanel = panels[0];
        controller->hasturUnlockedConfirmButton = confirms[0];
        controller->ravenUnlockedPanel = panels[1];
        controller->ravenUnlockedConfirmButton = confirms[1];
        timer->timeLimit = 2;
        testkit::ReachTheFight(kDt);
        // Covers the two-second limit, the clearing of the field and the screen that follows,
        // whether that is the unlock panel or the end screen.
        Step(5.0f);

        if (c.expectIndex < 0) {
            EXPECT_NE(dynamic_cast<KillEnemiesState*>(controller->CurrentState()), nullptr);
            EXPECT_FALSE(panels[0]->activeSelf() || panels[1]->activeSelf());
            EXPECT_TRUE(Shown(endScreen->youSurvivedPanel));
            continue;
        }
        // Index 8 belongs to the Hastur panel and index 9 to the Raven panel. The other panel, 1 -
        // which, has to stay hidden.
        const int which = c.expectIndex == 8 ? 0 : 1;
        if (which == 0)
            EXPECT_NE(dynamic_cast<HasturUnlockedState*>(controller->CurrentState()), nullptr);
        else
            EXPECT_NE(dynamic_cast<RavenUnlockedState*>(controller->CurrentState()), nullptr);
        EXPECT_TRUE(panels[which]->activeSelf());
        EXPECT_FALSE(panels[1 - which]->activeSelf());
        EXPECT_TRUE(UnlockData::IsUnlocked(SaveSystem::data->characterUnlocks, c.expectIndex));
        EXPECT_GE(SaveSystem::data->characterUnlocks->unlocks.size(), static_cast<size_t>(c.savedFlags));
        EXPECT_FALSE(std::filesystem::exists(dataDir / "gamedata.json")) << "kept in memory until the run-end save";
        EXPECT_TRUE(PauseController::isPaused());
        // The end screen waits behind the unlock panel until the player confirms.
        EXPECT_FALSE(Shown(endScreen->youSurvivedPanel));

        // Confirming hides the panel and opens the end screen within the press itself, as no frame
        // is stepped before the checks.
        confirms[which]->Press();
        EXPECT_FALSE(panels[which]->activeSelf());
        EXPECT_TRUE(Shown(endScreen->youSurvivedPanel));
    }
}

}  // namespace
}  // namespace kelvane
