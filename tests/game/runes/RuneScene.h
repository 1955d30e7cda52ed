#pragma once
// The shipped battle scene started as the title screen leaves it: a map chosen and a
// list of the shipped runes at chosen levels, applied by the loadout on the first frame.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat/Health.h"
#include "core/NotificationExtensions.h"
#include "enemies/MapData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Instantiate.h"
#include "meta/Loadout.h"
#include "meta/Rune.h"
#include "meta/RuneData.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "stats/StatsHolder.h"
#include "testkit/Frames.h"
#include "testkit/game/BattleTest.h"

namespace kelvane::testing {

class RuneScene : public testkit::BattleTest {
public:
    RuneScene() : BattleTest(Options{.seed = 7, .devices = {"Keyboard", "Mouse"}, .settings = true}) {}

public:
    static RuneData* Rune(const std::string& key) { return engine::AssetDatabase::Load<RuneData>("data/runes/" + key + ".json"); }

    /// The battle with these runes at these levels, in the fight.
    void StartWith(const std::vector<std::pair<std::string, int>>& runes) {
        SelectedMap::MapData = engine::AssetDatabase::Load<MapData>("data/maps/NightMap.json");
        ASSERT_NE(SelectedMap::MapData, nullptr);
        Loadout::RuneSelection.clear();
        for (const auto& [key, level] : runes) {
            RuneData* r = Rune(key);
            ASSERT_NE(r, nullptr) << key;
            r->level = level;
            Loadout::RuneSelection.push_back(r);
        }
        LoadScene("scenes/Battle.json");
        testkit::ReachTheFight();
        ASSERT_NE(player(), nullptr);
        // A quiet night: no horde to end the run or level the player while a rune is
        // watched for seconds; the tests bring their own enemies.
        engine::GameObject::Find("Spawning")->SetActive(false);
        for (engine::GameObject* go : engine::Runtime::Get().AllGameObjects())
            if (go->tag.find("Enemy") != std::string::npos) go->SetActive(false);
    }

    Player::PlayerController* player() const { return Player::PlayerController::Instance.get(); }
    StatsHolder& stats() const { return *player()->stats; }
    Player::PlayerHealth* health() const { return player()->playerHealth->GetComponent<Player::PlayerHealth>(); }
    template <class T>
    T* Attached() const {
        return player()->GetComponentInChildren<T>(true);
    }
    /// Scaled seconds of play.
    static void Play(float seconds) { engine::testkit::Step(static_cast<int>(seconds / engine::testkit::kFrame + 0.5f)); }

    /// An enemy near the player that dies to the first blow.
    engine::GameObject* Enemy(const std::string& tag = "Enemy", engine::Vector3 at = {3, 0, 0}) {
        engine::GameObject* go = engine::Instantiate(engine::AssetDatabase::LoadTemplate("templates/DummyEnemy.json"));
        go->tag = tag;
        go->transform()->SetPosition(at);
        go->GetComponent<Health>()->HP = 1;
        return go;
    }
    void Kill(int n, const std::string& tag = "Enemy", engine::Vector3 at = {3, 0, 0}) {
        for (int i = 0; i < n; ++i) Enemy(tag, at)->GetComponent<Health>()->AutoKill(true);
    }
    /// Active copies of a template (by its name; pooled copies carry "(Clone)") in the scene.
    static int ActiveNamed(const std::string& name) {
        int n = 0;
        for (engine::GameObject* go : engine::Runtime::Get().AllGameObjects())
            if (go->activeInHierarchy() && (go->name == name || go->name == name + "(Clone)")) ++n;
        return n;
    }
};

}  // namespace kelvane::testing
