// The test arena as shipped: with fire held, the pistol loads, fires fans at the
// enemies, spends a round per shot through the scene's binding, reloads, and the
// enemies take damage, show numbers and the chasers close in.
#include <gtest/gtest.h>

#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "core/PauseController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "testkit/game/BattleTest.h"

using namespace kelvane;

namespace {

class TestArenaTest : public testkit::ArenaTest {
protected:
    // Looks only at the root objects of the active scene and keeps their order. Inactive objects
    // are not filtered out, so callers check activeSelf where it matters.
    static std::vector<engine::GameObject*> Named(const std::string& prefix) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : engine::Runtime::Get().activeScene()->rootObjects())
            if (go->name.rfind(prefix, 0) == 0) out.push_back(go);
        return out;
    }
};

TEST_F(TestArenaTest, HoldingFireFightsTheDummies) {
    engine::GameObject* player = engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    auto* gun = player->GetComponent<Player::Gun>();
    auto* ammo = player->GetComponent<Player::Ammo>();
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(ammo, nullptr);
    std::vector<float> chaserDistance;
    // The starting distances are kept by position in the list and paired by index with a second
    // lookup at the end, so both lookups must return the chasers in the same order.
    for (engine::GameObject* c : Named("Chaser")) chaserDistance.push_back(c->transform()->position().magnitude());
    ASSERT_EQ(chaserDistance.size(), 4u);

    // The gun data and the magazine are read only once the fight has started.
    testkit::ReachTheFight();
    ASSERT_NE(gun->gunData, nullptr);
    EXPECT_EQ(gun->gunData->path, "data/guns/Pistol.json");
    ASSERT_EQ(gun->shooters.size(), 1u);
    EXPECT_EQ(ammo->amount, gun->maxAmmo());

    int lowest = ammo->amount;
    bool reloaded = false;
    bool sawNumber = false;
    // Pressed once and not released, so the loop below runs with fire held for all of its 360
    // frames, six seconds of game time.
    engine::InputSystem::Get().script().Press("<Mouse>/leftButton");
    for (int f = 0; f < 360; ++f) {
        engine::Runtime::Get().StepFrames(1, 1.0f / 60);
        // The low mark is updated before the reload check. A full magazine counts as reloaded only
        // if fewer rounds were seen earlier, so the full one at the start does not pass.
        if (ammo->amount < lowest) lowest = ammo->amount;
        if (lowest < gun->maxAmmo() && ammo->amount == gun->maxAmmo()) reloaded = true;
        // Numbers are pooled and may show only briefly, so the pool is looked at on each frame and
        // one sighting is remembered.
        for (auto& n : ObjectPooler::SharedInstance->GetAllPooledObjects("DamageNumber")) sawNumber |= n->activeSelf();
    }
    // A round per cycle through the scene's binding, and the empty magazine refilled.
    EXPECT_LT(lowest, gun->maxAmmo() - 3);
    EXPECT_TRUE(reloaded);

    int hurt = 0;
    for (engine::GameObject* e : Named("Dummy")) {
        auto* h = e->GetComponent<Health>();
        hurt += h->HP < h->maxHP();
    }
    for (engine::GameObject* e : Named("Chaser")) {
        auto* h = e->GetComponent<Health>();
        // A chaser that has gone inactive counts as hurt too, whatever its health reads by then.
        hurt += h->HP < h->maxHP() || !e->activeSelf();
    }
    // Two hurt enemies from both groups together are enough, which leaves room for differences in
    // who gets hit.
    EXPECT_GE(hurt, 2);
    EXPECT_TRUE(sawNumber);
    // The chasers that still stand have come closer.
    const auto chasers = Named("Chaser");
    for (size_t i = 0; i < chasers.size(); ++i) {
        // An inactive chaser has stopped moving, so its distance says nothing about closing in.
        if (!chasers[i]->activeSelf()) continue;
        EXPECT_LT((chasers[i]->transform()->position() - player->transform()->position()).magnitude(),
                  chaserDistance[i]);
    }
}

TEST_F(TestArenaTest, FireHeldThroughTheOpeningRevealShootsOnceTheFightStarts) {
    engine::GameObject* player = engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    auto* ammo = player->GetComponent<Player::Ammo>();
    ASSERT_NE(ammo, nullptr);
    engine::Runtime::Get().StepFrames(1, 1.0f / 60);
    ASSERT_TRUE(PauseController::isPaused()) << "the run opens on its paused reveal";
    // Pressed while the game is still paused and held from then on, so the shots at the end must
    // come from a press made before the fight.
    engine::InputSystem::Get().script().Press("<Mouse>/leftButton");
    testkit::ReachTheFight();
    // Read after the reveal, so only rounds spent in the half second that follows count.
    const int full = ammo->amount;
    ASSERT_GT(full, 0);
    engine::Runtime::Get().StepFrames(30, 1.0f / 60);
    EXPECT_LT(ammo->amount, full) << "no re-press needed";
}

}  // namespace
