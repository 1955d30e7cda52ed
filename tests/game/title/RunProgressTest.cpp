// A run's points reach the save file whichever way the run is left, and are there
// for the next start of the game; the battle scene applies the chosen loadout.
#include <gtest/gtest.h>

#include <algorithm>

#include "BetweenRunsFixture.h"
#include "core/GameTimer.h"
#include "core/run/EndScreenState.h"
#include "core/run/PauseState.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/CharacterData.h"
#include "meta/RuneData.h"
#include "meta/ScoreCalculator.h"
#include "meta/Unlockable.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "powerups/PowerupGenerator.h"

using namespace kelvane;
using namespace kelvane::testing;

namespace runprogress {
// Records the order runes enter a run.
class RecordingRune : public RuneData {
public:
    static inline std::vector<int> applied;
    int32_t order = 0;
    void Apply(Player::PlayerController* player) override {
        if (player) applied.push_back(order);
    }
};

}  // namespace runprogress

namespace {

class RunProgressTest : public BetweenRunsFixture {
protected:
    GameController* Run() const { return engine::FindObjectOfType<GameController>(); }
    Player::PlayerController* ThePlayer() const { return Player::PlayerController::Instance.get(); }

    /// Starts a battle from a loaded record, as the title screen leaves the process.
    void StartBattleWithRecord() {
        SaveSystem::Load();
        PointsTracker::SetPts(SaveSystem::data->points);
        ASSERT_TRUE(Open("Battle"));
        testkit::ReachTheFight(kDt);
        Frames(static_cast<int>(4.5f / kDt));
    }
    void ReachTheEndScreen(bool throughPauseMenu) {
        if (throughPauseMenu) {
            Tap("<Keyboard>/escape");
            ASSERT_NE(dynamic_cast<PauseState*>(Run()->CurrentState()), nullptr);
            ASSERT_TRUE(Run()->giveupButton);
            Run()->giveupButton->Press();
        } else {
            ThePlayer()->playerHealth->GetComponent<Player::PlayerHealth>()->AutoKill();
        }
        // The buttons come last, once the score lines are in.
        ASSERT_TRUE(WaitFor([&] {
            engine::Button* b = Run()->retryRunButton.get();
            return b && b->isActiveAndEnabled() && b->IsInteractable() && dynamic_cast<EndScreenState*>(Run()->CurrentState());
        }, 15));
    }
};

enum class Leave { Retry, Title, PauseGiveUpThenTitle, CloseWindowMidRun, PauseGiveUpThenCloseWindow };

TEST_F(RunProgressTest, TheRunsPointsAreInTheFileAfterEachWayOfLeavingAndSurviveARestart) {
    struct Case {
        const char* name;
        Leave leave;
        bool playedGame;
        const char* nextScene;
    };
    const Case cases[] = {
        {"retry from the end screen", Leave::Retry, false, "Battle"},
        {"title screen from the end screen", Leave::Title, true, "TitleScreen"},
        {"give up in the pause menu, then title screen", Leave::PauseGiveUpThenTitle, true, "TitleScreen"},
        {"close the window in the fight", Leave::CloseWindowMidRun, false, ""},
        {"give up in the pause menu, then close the window", Leave::PauseGiveUpThenCloseWindow, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // An earlier session left 40 points in the file.
        SaveSystem::data = SaveData{};
        SaveSystem::data->points = 40;
        ASSERT_TRUE(SaveSystem::Save());
        SaveSystem::data.reset();

        StartBattleWithRecord();
        ASSERT_EQ(PointsTracker::pts(), 40);
        int32_t earned = 0;
        if (c.leave == Leave::CloseWindowMidRun) {
            earned = ScoreCalculator::SharedInstance->GetScore().totalScore();
            engine::Application::Quit();  // what the window's close button asks for
            Frames(1);
        } else {
            ReachTheEndScreen(c.leave != Leave::Retry && c.leave != Leave::Title);
            earned = ScoreCalculator::SharedInstance->GetScore().totalScore();
            if (c.leave == Leave::PauseGiveUpThenCloseWindow) {
                engine::Application::Quit();
                Frames(1);
            } else {
                (c.leave == Leave::Retry ? Run()->retryRunButton : Run()->quitToTitleButton)->Press();
                ASSERT_TRUE(WaitFor([&] { return PointsInFile() != 40; }, 3)) << "nothing was saved";
                Frames(2);
                EXPECT_EQ(ActiveScene(), c.nextScene);
                if (c.nextScene == std::string("TitleScreen")) {
                    // The title reads the file again and shows the new balance.
                    Frames(static_cast<int>(1.0f / kDt));
                    EXPECT_EQ(PointsTracker::pts(), 40 + earned);
                    auto* label = engine::GameObject::Find("Points")->GetComponent<engine::Text>();
                    EXPECT_NE(label->text.find(std::to_string(40 + earned)), std::string::npos) << label->text;
                }
                if (c.leave == Leave::Retry) {
                    ASSERT_NE(GameTimer::SharedInstance.get(), nullptr);
                    EXPECT_LT(GameTimer::SharedInstance->timer, 1.0f) << "a new run has begun";
                }
            }
        }
        ASSERT_GE(earned, 5) << "about five seconds of fighting";
        EXPECT_EQ(PointsInFile(), 40 + earned);
        EXPECT_EQ(SaveSystem::data->playedGame, c.playedGame);

        // The next start of the game reads the same balance back.
        RestartTheProgram();
        SaveSystem::Load();
        EXPECT_EQ(SaveSystem::data->points, 40 + earned);
        EXPECT_EQ(SaveSystem::data->playedGame, c.playedGame);
    }
}

// Leaving twice cannot bank a run twice: the window closed during the end screen's
// farewell, after retry was pressed, banks the run, and the farewell then adds nothing.
TEST_F(RunProgressTest, ARunIsBankedOnceEvenWhenTheWindowClosesWhileLeaving) {
    SaveSystem::data = SaveData{};
    ASSERT_TRUE(SaveSystem::Save());
    SaveSystem::data.reset();
    StartBattleWithRecord();
    ReachTheEndScreen(false);
    const int32_t earned = ScoreCalculator::SharedInstance->GetScore().totalScore();
    Run()->retryRunButton->Press();
    Frames(static_cast<int>(0.5f / kDt));
    EXPECT_EQ(PointsInFile(), 0) << "the farewell saves at its end";
    engine::Application::Quit();
    Frames(1);
    EXPECT_EQ(PointsInFile(), earned);
    // Were the loop to go on, the farewell runs out without banking the run again;
    // only the next battle's own first moments (it banks on the same quit) are added.
    Frames(static_cast<int>(1.5f / kDt));
    ASSERT_NE(ScoreCalculator::SharedInstance.get(), nullptr);
    const int32_t next = ScoreCalculator::SharedInstance->GetScore().totalScore();
    EXPECT_LT(next, earned);
    EXPECT_EQ(PointsInFile(), earned + next);
    EXPECT_EQ(PointsTracker::pts(), earned + next);
}

TEST_F(RunProgressTest, ABattleStartedWithoutTheTitleAddsPointsButWritesNothing) {
    ASSERT_TRUE(Open("Battle"));
    testkit::ReachTheFight(kDt);
    Frames(60);
    engine::Application::Quit();
    Frames(1);
    EXPECT_GT(PointsTracker::pts(), 0);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "gamedata.json"));
}

// Buying with too few points fails: the balance and the file stay as they were.
TEST_F(RunProgressTest, BuyingWithTooFewPointsLeavesTheBalanceAndTheFileUnchanged) {
    SaveSystem::data = SaveData{};
    SaveSystem::data->points = 149;
    ASSERT_TRUE(SaveSystem::Save());
    const std::string before = SaveFileText();
    PointsTracker::SetPts(149);

    engine::GameObject* slot = engine::GameObject::Create("Slot");
    engine::GameObject* popup = engine::GameObject::Create("Not enough points");
    popup->SetActive(false);
    auto* unlockable = slot->AddComponent<Unlockable>();
    unlockable->unlockCost = 150;
    unlockable->Tangchaung = popup;
    unlockable->Lock();
    unlockable->UnlockWithPoints();
    EXPECT_TRUE(unlockable->IsLocked());
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(PointsTracker::pts(), 149);
    EXPECT_EQ(SaveFileText(), before);

    PointsTracker::SetPts(150);
    unlockable->UnlockWithPoints();
    EXPECT_FALSE(unlockable->IsLocked());
    EXPECT_EQ(PointsTracker::pts(), 0);
}

// The battle scene applies the loadout on its first frame; with no choices it plays
// the default character with the gun's own default gun.
TEST_F(RunProgressTest, TheBattleAppliesTheChosenCharacterGunAndRunes) {
    runprogress::RecordingRune sword1, sword2, shield1;
    sword1.order = 1;
    sword2.order = 2;
    shield1.order = 3;

    struct Case {
        const char* name;
        const char* character;
        const char* gun;
        bool runesDisabled;
        const char* expectCharacter;
        const char* expectGun;
        std::vector<int> expectRunes;
    };
    const Case cases[] = {
        {"no choices", nullptr, nullptr, false, "Wanderer", "Pistol", {}},
        {"warden with the revolver and three runes", "Warden", "Revolver", false, "Warden", "Revolver", {1, 2, 3}},
        {"a map without runes", "Warden", "Revolver", true, "Warden", "Revolver", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        runprogress::RecordingRune::applied.clear();
        auto character = [](const char* n) { return n ? engine::AssetDatabase::Load<CharacterData>(std::string("data/characters/") + n + ".json") : nullptr; };
        auto gun = [](const char* n) { return n ? engine::AssetDatabase::Load<Player::GunData>(std::string("data/guns/") + n + ".json") : nullptr; };
        CharacterData* expectCharacter = character(c.expectCharacter);
        Player::GunData* expectGun = gun(c.expectGun);
        ASSERT_TRUE(expectCharacter && expectGun);
        auto* endless = engine::AssetDatabase::Load<MapData>("data/maps/NightMapEndless.json");
        Loadout::CharacterSelection = character(c.character);
        Loadout::GunSelection = gun(c.gun);
        if (c.character) {
            Loadout::RuneSelection = {&sword1, &sword2, &shield1};
            endless->runesDisabled = c.runesDisabled;
            SelectedMap::MapData = endless;
        }
        ASSERT_TRUE(Open("Battle"));
        Frames(2);
        Player::PlayerController* pc = ThePlayer();
        ASSERT_NE(pc, nullptr);
        EXPECT_EQ(pc->loadedCharacter, expectCharacter);
        auto* health = pc->playerHealth->GetComponent<Player::PlayerHealth>();
        EXPECT_EQ(health->baseMaxHP(), expectCharacter->startHP);
        EXPECT_EQ(pc->playerAnimator->runtimeAnimatorController, expectCharacter->animController);
        EXPECT_EQ(pc->gun->gunData, expectGun);
        auto* characterIcon = engine::GameObject::Find("Character Icon")->GetComponent<engine::Image>();
        auto* gunIcon = engine::GameObject::Find("Gun Icon")->GetComponent<engine::Image>();
        EXPECT_EQ(characterIcon->sprite, expectCharacter->icon);
        EXPECT_EQ(characterIcon->color.a, 1.0f);
        if (c.gun) {
            EXPECT_EQ(gunIcon->sprite, expectGun->icon);
        } else {
            EXPECT_EQ(gunIcon->color.a, 0.0f) << "no gun chosen: no gun icon";
        }
        const auto* generator = PowerupSystem::PowerupGenerator::Instance.get();
        EXPECT_EQ(generator->characterPool.has_value(), expectCharacter->exclusivePowerups != nullptr);
        if (generator->characterPool) {
            EXPECT_EQ(generator->characterPool->size(), expectCharacter->exclusivePowerups->powerupPool.size());
        }
        EXPECT_EQ(runprogress::RecordingRune::applied, c.expectRunes);
        endless->runesDisabled = false;
    }
}

// A passive template, when the character has one, goes under the player's root at
// its origin.
TEST_F(RunProgressTest, ACharactersPassiveIsPlacedOnThePlayer) {
    auto* scout = engine::AssetDatabase::Load<CharacterData>("data/characters/Scout.json");
    ASSERT_NE(scout, nullptr);
    Loadout::CharacterSelection = scout;
    ASSERT_TRUE(Open("Battle"));
    // A template of the scene's own, made before the first frame applies the loadout.
    engine::GameObject* passive = engine::GameObject::Create("Test Passive");
    passive->transform()->SetLocalPosition({3, 4, 0});
    passive->SetActive(false);
    scout->passivePrefab = passive;
    Frames(2);
    scout->passivePrefab = {};
    engine::Transform* root = ThePlayer()->transform()->root();
    engine::Transform* placed = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->GetChild(i)->gameObject() != passive && root->GetChild(i)->gameObject()->name.rfind("Test Passive", 0) == 0)
            placed = root->GetChild(i);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->localPosition().x, 0.0f);
    EXPECT_EQ(placed->localPosition().y, 0.0f);
    Loadout::Clear();
}

}  // namespace
