// The shipped maps as a player gets them: chosen on the title screens (SelectedMap),
// loaded into the battle scene, their scenery, music and schedule in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "combat/Health.h"
#include "core/GameTimer.h"
#include "core/PauseController.h"
#include "core/run/GameController.h"
#include "core/run/HasturUnlockedState.h"
#include "core/run/RavenUnlockedState.h"
#include "enemies/ForestMapRhogogSpawner.h"
#include "enemies/HordeSpawner.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "enemies/WorldScroller.h"
#include "frontend/title/TitleMenus.h"
#include "frontend/title/TitleScreenController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Paths.h"
#include "engine/render/LightMask.h"
#include "frontend/audio/AudioManager.h"
#include "meta/SaveSystem.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "testkit/game/BattleTest.h"
#include "game/MenuHands.h"

namespace kelvane {
namespace {

using engine::GameObject;

// Checks the shipped maps in the battle and title scenes, and checks the schedule rules of MapData
// on small hand-made maps. The choice of map travels through the global SelectedMap::MapData,
// which has to be set before the battle scene loads. Tests that start several battles call Fresh
// between them, because globals outlive a scene. Once in the fight, a test makes the player
// invincible, then steps the clock in quarter seconds or moves it near the end, and compares the
// live objects with the map's data. A new map is covered by the looping tests only once its path
// is listed here.
const char* const kMaps[] = {"data/maps/NightMap.json",        "data/maps/NightMapEndless.json",
                             "data/maps/ForestMap.json",       "data/maps/R5V_Temple.json",
                             "data/maps/R5V_PumpkinPatch.json", "data/maps/DuskMap.json"};

// What a session is, without its run-time countdown.
using SessionKey = std::tuple<std::string, int, int, int, float>;
// Sessions that agree in these five values get equal keys even when they start at different times,
// so collections of keys have to allow duplicates.
SessionKey Key(const SpawnSession& s) { return {s.monsterTag(), s.HP, s.maximum, s.numPerSpawn, s.spawnCooldown}; }

// Gives each test a data directory of its own, so that saves and unlocks made by one test cannot
// reach another or the user's real files. The helpers divide the work: StartOn loads a battle,
// KeepThePlayerAlive acts on the player of that battle, and RunUntil or SkipToTheEnd moves its
// clock. They have to be called in that order, since the player and the timer come with the scene.
class MapsTest : public testkit::BattleTest {
public:
    MapsTest() : BattleTest(Options{.seed = 11, .devices = {"Keyboard", "Mouse"}, .settings = true}) {}

protected:
    // Coarse on purpose for long runs: 125 seconds of battle take 500 steps, where 60 frames a
    // second would take 7500.
    static constexpr float kDt = 0.25f;

    void SetUp() override {
        BattleTest::SetUp();
        if (HasFatalFailure()) return;
        // The process id and the test name keep tests that run at the same time in separate
        // directories.
        dataDir = std::filesystem::temp_directory_path() /
                  ("kelvane-maps-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so whatever an earlier run left under this name is
        // cleared first.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Paths::SetDataDirOverride(dataDir.string());
    }
    // The base goes first, so that files written while it shuts down are removed as well.
    void TearDown() override {
        BattleTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    // Every global back to its start between the cases of a table, as a new program.
    void Fresh() {
        // Restart also resets the directory override, so it is set again straight after. The files
        // in the directory stay, which means a later case can load a save that an earlier one
        // wrote.
        Restart();
        engine::Paths::SetDataDirOverride(dataDir.string());
    }
    // Chooses the map as the title screen does and starts the battle scene on it.
    MapData* StartOn(const std::string& file) {
        // A function that returns a value cannot use ASSERT, so a missing map is only recorded
        // here and callers assert on the result.
        MapData* map = engine::AssetDatabase::Load<MapData>(file);
        EXPECT_NE(map, nullptr) << file;
        // Must come before LoadScene, because the battle picks its map from this global while it
        // loads.
        SelectedMap::MapData = map;
        LoadScene("scenes/Battle.json");
        testkit::ReachTheFight(1.0f / 60);
        return map;
    }
    // Works on the current player only, so it is needed again after each StartOn. Without it the
    // horde could end the run before the checks are done.
    static void KeepThePlayerAlive() {
        Player::PlayerController* p = Player::PlayerController::Instance.get();
        ASSERT_NE(p, nullptr);
        p->GetComponent<Player::PlayerHealth>()->isInvincible.Flip();
    }
    // Stops at the first step that reaches the time, so it can overshoot by just under 0.25 s. It
    // returns at once if the time has passed, so successive times must rise, and it needs a clock
    // that is running.
    static void RunUntil(float seconds) {
        GameTimer* t = GameTimer::SharedInstance.get();
        while (t && t->timer < seconds) engine::Runtime::Get().StepFrames(1, kDt);
    }
    // Sets the run clock just short of the last second, as if the night had been played.
    static void SkipToTheEnd() {
        GameTimer* t = GameTimer::SharedInstance.get();
        ASSERT_NE(t, nullptr);
        // Nothing in the skipped time is simulated. From 1.2 s before the limit, one step of 0.25
        // s leaves 0.95 s, which is inside the last second, and the fifth step passes the limit.
        t->timer = t->timeLimit - 1.2f;
    }

    std::filesystem::path dataDir;
};

TEST_F(MapsTest, EachMapLoadsItsSceneryMusicAndScheduleThroughTheSelectedMap) {
    for (const char* file : kMaps) {
        SCOPED_TRACE(file);
        Fresh();
        MapData* map = StartOn(file);
        ASSERT_NE(map, nullptr);
        KeepThePlayerAlive();
        EXPECT_EQ(MapInitializer::mapInUse, map);

        // Its own ground, kept around the player, and its own light and music.
        auto scrollers = engine::Runtime::Get().FindObjectsOfType<WorldScroller>();
        // Exactly one, so a default ground left beside the map's own would fail as well.
        ASSERT_EQ(scrollers.size(), 1u) << "one ground, the map's";
        EXPECT_EQ(scrollers[0]->tiles.size(), 4u);
        const GameObject* scenery = scrollers[0]->gameObject()->transform()->root()->gameObject();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The placed scenery may therefore carry a suffix after the prefab's name.
        EXPECT_EQ(scenery->name.rfind(map->mapPrefab.get()->name, 0), 0u) << scenery->name;
        auto lights = engine::Runtime::Get().FindObjectsOfType<engine::LightMask>();
        ASSERT_EQ(lights.size(), 1u);
        // Sharing a root with the ground shows that the light came with this map's scenery and not
        // with the battle scene.
        EXPECT_EQ(lights[0]->gameObject()->transform()->root()->gameObject(), scenery);
        ASSERT_NE(map->music, nullptr);
        EXPECT_EQ(AudioManager::Instance->musicSource->clip, map->music);

        GameTimer* timer = GameTimer::SharedInstance.get();
        // An endless map is checked by its flag alone, as its time limit is not compared.
        if (map->endless) {
            EXPECT_TRUE(timer->endless);
        } else {
            EXPECT_EQ(timer->timeLimit, map->timeLimit);
        }

        // Shared sets resolve: the map's schedule is its own sessions and every set's.
        const std::vector<SpawnSession> all = map->AllSpawnSessions();
        // Counted here independently of AllSpawnSessions, so a set that is dropped or added twice
        // shows up as a wrong total.
        size_t expected = map->spawnSessions.size();
        for (const SpawnSessionSetUse& use : map->sharedSessions) {
            ASSERT_NE(use.set, nullptr);
            EXPECT_FALSE(use.set->spawnSessions.empty()) << use.set->path;
            expected += use.set->spawnSessions.size();
        }
        EXPECT_EQ(all.size(), expected);
        if (map->endless) {
            EXPECT_FALSE(map->AllEndlessSpawnSessions().empty()) << "the endless cycles have a horde";
        }

        // At a few moments away from any start or end, exactly the sessions the data
        // says are live.
        HordeSpawner* horde = engine::FindObjectOfType<HordeSpawner>();
        ASSERT_NE(horde, nullptr);
        // The times rise because the clock cannot be run backwards within one battle.
        for (float t : {3.0f, 47.0f, 95.0f, 125.0f}) {
            // The margin absorbs the overshoot of a step and a small delay in the spawner. At 47
            // s, a session starting at 48 rules the moment out, while one starting at 49 does not.
            const bool nearEdge = std::any_of(all.begin(), all.end(), [t](const SpawnSession& s) {
                return std::abs(s.startTime - t) < 1.5f || std::abs(s.startTime + s.duration - t) < 1.5f;
            });
            if (nearEdge) continue;
            RunUntil(t);
            // Multisets, because two live sessions can have equal keys and a plain set would hide
            // a missing twin.
            std::multiset<SessionKey> want, got;
            // The start counts and the end does not: a session from 5 s lasting 20 s is live at 5
            // and no longer at 25.
            for (const SpawnSession& s : all)
                if (s.startTime <= t && t < s.startTime + s.duration) want.insert(Key(s));
            for (const auto& s : horde->activeSpawners) got.insert(Key(*s));
            EXPECT_EQ(got, want) << "at " << t << " s";
            EXPECT_FALSE(want.empty()) << "the horde is never idle this early, at " << t << " s";
        }
    }
}

TEST_F(MapsTest, EveryMapIsOnTheTitleScreensMapOrModeList) {
    LoadScene("scenes/TitleScreen.json");
    // Gives the title scene's objects two frames to start before their menus are read.
    engine::Runtime::Get().StepFrames(2, 1.0f / 60);
    auto* title = engine::FindObjectOfType<Title::TitleScreenController>();
    ASSERT_NE(title, nullptr);
    // A map may be on either menu. Both are gathered into one set, entries without a map are
    // skipped, and maps beyond the tested list do no harm.
    std::set<std::string> offered;
    for (UIExtensions::Menu* m : {title->mapSelectMenu.get(), title->modeSelectMenu.get()}) {
        auto* list = dynamic_cast<Title::GameModeMenu*>(m);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < static_cast<int>(list->entries.size()); ++i)
            if (MapData* map = (*list)[i]) offered.insert(map->path);
    }
    for (const char* file : kMaps) EXPECT_TRUE(offered.count(file)) << file << " cannot be chosen";
}

// Reads only the data and starts no battle, so it covers boss times that would take minutes to
// reach in play.
TEST_F(MapsTest, EveryBossThatClearsTheFieldHasItToItselfForAWhile) {
    for (const char* file : kMaps) {
        SCOPED_TRACE(file);
        const MapData* map = engine::AssetDatabase::Load<MapData>(file);
        ASSERT_NE(map, nullptr);
        const std::vector<SpawnSession> all = map->AllSpawnSessions();
        for (const BossSpawn& b : map->bossSpawns) {
            if (!b.killAllOnSpawn) continue;
            for (const SpawnSession& s : all) {
                // Elite sessions may run alongside a boss; the rule is about the ordinary horde.
                if (s.isElite) continue;
                // For a boss at 100 s the guarded window runs from 100.5 to 115. A session that
                // ends at 100.5 or starts at 115 passes, while one that starts at 114 fails.
                const bool overlaps = s.startTime < b.timeToSpawn + 15 && b.timeToSpawn + 0.5f < s.startTime + s.duration;
                EXPECT_FALSE(overlaps) << s.monsterTag() << " from " << s.startTime << " s refills the field during the boss at "
                                       << b.timeToSpawn << " s";
            }
        }
    }
}

TEST_F(MapsTest, AMissingOrEmptySessionSetIsAnErrorNamingTheMap) {
    // A reference that names no set, as a set removed from the content leaves it.
    MapData map;
    map.name = "Broken Night";
    SpawnSession own;
    own.HP = 5;
    map.spawnSessions = {own};
    // A default use has no set, which gives the same null reference that a removed file would,
    // without touching the disk.
    map.sharedSessions = {SpawnSessionSetUse{}};
    engine::LogCapture log;
    // The fixture fails on logged errors, so the expected one has to be announced before the call
    // that logs it.
    TolerateLoggedError("names no spawn session set");
    const std::vector<SpawnSession> all = map.AllSpawnSessions();
    EXPECT_EQ(all.size(), 1u) << "the map's own sessions still play";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Map 'Broken Night': sharedSessions[0] names no spawn session set"));

    // A map file whose set path points at nothing is refused with the file named.
    const std::filesystem::path root = dataDir / "content";
    // Builds a small content tree with the same relative layout as the real one, inside the
    // directory that TearDown deletes.
    std::filesystem::create_directories(root / "data/maps");
    std::ofstream(root / "data/maps/Lost.json")
        << R"({"type": "MapData", "timeLimit": 60, "sharedSessions": [{"set": "data/maps/sessions/Gone.json"}]})";
    // From here on, asset paths resolve against the small tree, so Lost.json is found and
    // Gone.json is not.
    engine::AssetDatabase::SetContentRoot(root.string());
    TolerateLoggedError("Gone.json");
    TolerateLoggedError("Lost.json");
    engine::LogCapture fileLog;
    const MapData* lost = engine::AssetDatabase::Load<MapData>("data/maps/Lost.json");
    EXPECT_TRUE(fileLog.Contains(engine::LogLevel::Error, "$.sharedSessions[0].set: dangling reference: asset 'data/maps/sessions/Gone.json'"));
    // Two outcomes pass: no map at all, or a map that keeps its one entry with a null set. An
    // entry that vanished would fail.
    if (lost) {
        ASSERT_EQ(lost->sharedSessions.size(), 1u);
        EXPECT_EQ(lost->sharedSessions[0].set, nullptr);
    }
}

TEST_F(MapsTest, SharedSetsShiftAndScaleTheirSessionsForEachMap) {
    SpawnSessionSet set;
    SpawnSession s;
    s.HP = 10;
    s.startTime = 5;
    s.duration = 20;
    set.spawnSessions = {s};
    MapData map;
    // Each use gives a set, a shift in seconds and an HP factor. The first changes nothing. The
    // second turns a start of 5 into 105 and 10 HP into 25, while the duration stays 20. Using one
    // set twice also shows that the first use leaves no trace in the second.
    map.sharedSessions = {SpawnSessionSetUse{&set, 0, 1}, SpawnSessionSetUse{&set, 100, 2.5f}};
    const std::vector<SpawnSession> all = map.AllSpawnSessions();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].startTime, 5);
    EXPECT_EQ(all[0].HP, 10);
    EXPECT_EQ(all[1].startTime, 105);
    EXPECT_EQ(all[1].HP, 25);
    EXPECT_EQ(all[1].duration, 20);
    EXPECT_EQ(set.spawnSessions[0].startTime, 5) << "the set itself is shared, never changed";
}

TEST_F(MapsTest, TheForestWakesWhenATreeFallsAndItsWardenComesInTheLastSecond) {
    ASSERT_NE(StartOn("data/maps/ForestMap.json"), nullptr);
    KeepThePlayerAlive();
    ForestMapRhogogSpawner* forest = engine::FindObjectOfType<ForestMapRhogogSpawner>();
    ASSERT_NE(forest, nullptr) << "the forest's scenery carries its finale";
    ASSERT_GE(forest->treeHealths.size(), 4u);
    // Taken before the felling, because the handles may turn null once their trees are gone.
    const size_t trees = forest->treeHealths.size();

    // Felling one old tree wakes all the others as walking trees.
    Health* first = forest->treeHealths[0].get();
    // One point more than the maximum kills at any current health.
    first->HPChange(-(first->maxHP() + 1));
    engine::Runtime::Get().StepFrames(2, kDt);
    EXPECT_TRUE(forest->treesActivated);
    // A tree counts as asleep only if it still exists and is active, so both destroyed and
    // deactivated trees pass.
    size_t sleeping = 0;
    for (auto& h : forest->treeHealths)
        if (h && h->gameObject()->activeInHierarchy()) ++sleeping;
    EXPECT_EQ(sleeping, 0u);
    size_t walking = 0;
    for (GameObject* go : engine::GameObject::FindGameObjectsWithTag("Enemy"))
        if (go->name.find("WalkingTree") != std::string::npos && go->activeInHierarchy()) ++walking;
    // The felled tree does not rise again: with five trees, four would walk.
    EXPECT_EQ(walking, trees - 1);

    // The last second stops the clock and brings Rhogog 20 units to the player's right.
    SkipToTheEnd();
    // Two steps use 0.5 s of the 1.2 s left, which is inside the last second but short of the
    // limit.
    engine::Runtime::Get().StepFrames(2, kDt);
    GameObject* boss = forest->finaleBoss();
    ASSERT_NE(boss, nullptr);
    const engine::Vector3 player = Player::PlayerController::Instance->transform()->position();
    // The tolerance leaves room for movement during the steps since the boss appeared.
    EXPECT_NEAR(boss->transform()->position().x - player.x, 20, 2);
    GameTimer* timer = GameTimer::SharedInstance.get();
    const float stopped = timer->timer;
    engine::Runtime::Get().StepFrames(8, kDt);
    // Compared exactly, as a stopped clock must not move at all. The eight steps are 2 s, more
    // than the time left, so a running clock would have passed the limit.
    EXPECT_EQ(timer->timer, stopped) << "the night waits for the warden";

    // Its first defeat gives the spore gun: a paused panel the player confirms.
    Health* bossHealth = boss->GetComponent<Health>();
    bossHealth->HPChange(-(bossHealth->maxHP() + 1));
    testing::MenuHands hands;
    hands.controller = engine::FindObjectOfType<GameController>();
    hands.Frames(10);
    ASSERT_TRUE(SaveSystem::data.has_value());
    // Read before Enter is pressed, so the unlock must be recorded by the defeat and not depend on
    // the panel being confirmed.
    EXPECT_TRUE(UnlockData::IsUnlocked(SaveSystem::data->gunUnlocks, ForestMapRhogogSpawner::SporeGunUnlockIndex));
    ASSERT_NE(forest->sporeGunUnlockedUI.get(), nullptr);
    EXPECT_TRUE(forest->sporeGunUnlockedUI->activeInHierarchy());
    EXPECT_TRUE(PauseController::isPaused());
    hands.Tap("<Keyboard>/enter");
    hands.Frames(5);
    EXPECT_FALSE(forest->sporeGunUnlockedUI->activeInHierarchy());
    EXPECT_FALSE(PauseController::isPaused());
    engine::Runtime::Get().StepFrames(8, kDt);
    // The clock has to run again after the panel closes, and 2 s of steps is ample for the 0.7 s
    // that was left.
    EXPECT_GE(timer->timer, timer->timeLimit) << "the night ends by its remaining second";
}

TEST_F(MapsTest, TheForestFinaleWaitsForAFelledTree) {
    ASSERT_NE(StartOn("data/maps/ForestMap.json"), nullptr);
    KeepThePlayerAlive();
    ForestMapRhogogSpawner* forest = engine::FindObjectOfType<ForestMapRhogogSpawner>();
    ASSERT_NE(forest, nullptr);
    SkipToTheEnd();
    // Twelve steps are 3 s, well past the 1.2 s remaining. With no tree felled, no boss may appear
    // and nothing may hold the clock.
    engine::Runtime::Get().StepFrames(12, kDt);
    EXPECT_EQ(forest->finaleBoss(), nullptr);
    EXPECT_GE(GameTimer::SharedInstance->timer, GameTimer::SharedInstance->timeLimit) << "a plain dawn";
}

TEST_F(MapsTest, SurvivingTheTempleOrThePumpkinPatchUnlocksItsCharacter) {
    // The flag chooses which unlock state and which panel the shared steps look at.
    struct Case {
        const char* map;
        int character;
        bool hastur;
    };
    for (const Case& c : {Case{"data/maps/R5V_Temple.json", HasturUnlockedState::CharacterIndex, true},
                          Case{"data/maps/R5V_PumpkinPatch.json", RavenUnlockedState::CharacterIndex, false}}) {
        SCOPED_TRACE(c.map);
        Fresh();
        // Fresh has reset the globals, so the save is loaded before its unlocks are read below.
        SaveSystem::Load();
        ASSERT_NE(StartOn(c.map), nullptr);
        KeepThePlayerAlive();
        // The character must start out locked, or the check after the victory would prove nothing.
        ASSERT_FALSE(UnlockData::IsUnlocked(SaveSystem::data->characterUnlocks, c.character));
        SkipToTheEnd();
        testing::MenuHands hands;
        hands.controller = engine::FindObjectOfType<GameController>();
        const bool reached = hands.WaitFor(
            [&] { return c.hastur ? hands.InState<HasturUnlockedState>() : hands.InState<RavenUnlockedState>(); }, 12);
        ASSERT_TRUE(reached) << "the map's victory leads to its unlock";
        // Checked on reaching the state, before Confirm, so the unlock does not hang on the player
        // closing the panel.
        EXPECT_TRUE(UnlockData::IsUnlocked(SaveSystem::data->characterUnlocks, c.character));
        GameController* run = hands.controller;
        GameObject* panel = (c.hastur ? run->hasturUnlockedPanel : run->ravenUnlockedPanel).get();
        ASSERT_NE(panel, nullptr) << "the battle scene places the unlock panel";
        hands.Frames(5);
        EXPECT_TRUE(panel->activeInHierarchy());
        // Fatal, since the next line reads the focused object's name. The focus also matters for
        // the Enter below, which is meant to press Confirm without the mouse.
        ASSERT_NE(hands.Focused(), nullptr) << "the panel opens with Confirm focused";
        EXPECT_EQ(hands.Focused()->name, "Confirm");
        hands.Tap("<Keyboard>/enter");
        hands.Frames(5);
        EXPECT_FALSE(panel->activeInHierarchy()) << "Confirm closes the panel";
    }
}

}  // namespace
}  // namespace kelvane
