// What a run state or a component listened to ends with it: leaving the state,
// destroying or switching off the component leaves no listener or observer behind,
// and nothing calls into it afterwards (under the sanitizers a late call would show).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/DamagePopupSpawner.h"
#include "combat/pools/ObjectPooler.h"
#include "combat/WorldTextPopup.h"
#include "core/run/CombatState.h"
#include "core/NotificationCenter.h"
#include "core/NotificationExtensions.h"
#include "core/run/PlayerDeadState.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Text.h"
#include "frontend/HealthUI.h"
#include "game/runend/RunEndFixture.h"

namespace kelvane {
namespace {

const std::string kChestPickup = "ChestPickup.ChestPickupEvent";
const std::string kTimeLimit = "GameTimer.TimeLimitNotification";

class SubscriptionsTest : public testing::RunEndFixture {
protected:
    /// The fight's own listeners on the player and on the bus.
    struct FightListeners {
        int death, level;
        size_t chest, timeLimit;
        bool operator==(const FightListeners&) const = default;
    };
    FightListeners Count() const {
        const NotificationCenter& bus = NotificationCenter::instance();
        return {health->onDeath.GetListenerCount(), xp->OnLevelChanged.GetListenerCount(),
                bus.ObserverCount(kChestPickup), bus.ObserverCount(kTimeLimit)};
    }
};

TEST_F(SubscriptionsTest, TheFightStateReleasesWhatItAddedWhenLeftOrDestroyed) {
    // Each way out of the fight, from a fresh fight.
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed with the run" : "left for the death state");
        TearDown();
        SetUp();
        const FightListeners before = Count();
        testkit::ReachTheFight(kDt);
        const FightListeners fighting = Count();
        EXPECT_EQ(fighting.death, before.death + 1);
        EXPECT_EQ(fighting.level, before.level + 1);
        EXPECT_EQ(fighting.chest, before.chest + 1);
        EXPECT_EQ(fighting.timeLimit, before.timeLimit + 1);

        if (destroyed) {
            engine::Object::DestroyImmediate(controller->gameObject());
            controller = nullptr;
        } else {
            health->AutoKill();
            ASSERT_NE(dynamic_cast<PlayerDeadState*>(controller->CurrentState()), nullptr);
        }
        EXPECT_TRUE(Count() == before);
        // What the fight listened to happens again: nothing reaches the gone state.
        PostNotification(timer, kChestPickup);
        xp->OnLevelChanged.Invoke(20);
        if (controller) {
            EXPECT_NE(dynamic_cast<PlayerDeadState*>(controller->CurrentState()), nullptr);
        }
    }
}

TEST_F(SubscriptionsTest, AHeartRowDestroyedWhileListeningLeavesThePlayersEventsClean) {
    const int before = health->onHealthChangedTo.GetListenerCount();
    auto* ui = engine::GameObject::Create("Hearts")->AddComponent<HealthUI>();
    ui->playerHealth = health;
    Step(kDt);  // its first frame subscribes
    EXPECT_EQ(health->onHealthChangedTo.GetListenerCount(), before + 1);
    EXPECT_EQ(health->onMaxHPChangedTo.GetListenerCount(), before + 1);
    engine::Object::DestroyImmediate(ui->gameObject());
    EXPECT_EQ(health->onHealthChangedTo.GetListenerCount(), before);
    EXPECT_EQ(health->onMaxHPChangedTo.GetListenerCount(), before);
    EXPECT_EQ(health->onSoulHPChangedTo.GetListenerCount(), before);
    health->onHealthChangedTo.Invoke(1);
}

TEST_F(SubscriptionsTest, AScoreKeeperDestroyedWhileObservingLeavesTheBusClean) {
    NotificationCenter& bus = NotificationCenter::instance();
    EXPECT_EQ(bus.ObserverCount(Health::DeathEvent), 1u);
    engine::Object::DestroyImmediate(score);
    score = nullptr;
    EXPECT_EQ(bus.ObserverCount(Health::DeathEvent), 0u);
    enemies[0]->AutoKill(true);  // posts the death nobody observes any more
}

TEST_F(SubscriptionsTest, AContentBoundCallToADestroyedComponentIsNeverMade) {
    // The test arena's dummy binds its hurt event in content to its damage numbers.
    auto* pool = engine::GameObject::Create("Pool")->AddComponent<ObjectPooler>();
    engine::GameObject* number = engine::GameObject::Create("DamageNumber", engine::Runtime::Get().templateScene());
    number->AddComponent<engine::WorldText>();
    number->AddComponent<WorldTextPopup>()->lifetime = 0.6f;
    pool->AddObject("DamageNumber", number, 4, true);
    engine::GameObject* tpl = engine::AssetDatabase::LoadTemplate("templates/DummyEnemy.json");
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* dummy = engine::Instantiate(tpl);
    auto* dummyHealth = dummy->GetComponent<Health>();
    ASSERT_FALSE(dummyHealth->onHurt.persistentCalls.empty());
    auto shown = [&] {
        int n = 0;
        for (auto& p : pool->GetAllPooledObjects("DamageNumber")) n += p->activeSelf();
        return n;
    };

    dummyHealth->HPChange(-3);
    EXPECT_EQ(shown(), 1);
    engine::Object::DestroyImmediate(dummy->GetComponent<DamagePopupSpawner>());
    dummyHealth->HPChange(-3);
    EXPECT_EQ(shown(), 1) << "the destroyed spawner is not called";
}

}  // namespace
}  // namespace kelvane
