// The test arena as shipped: enemies leave their drops from the scene's pools when they
// die, gems fly to the real player and feed its experience, and the chest, devil-deal
// and halo pickups answer the real player's touch with their notifications.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "core/run/ChestState.h"
#include "core/run/CombatState.h"
#include "core/run/GameController.h"
#include "core/NotificationCenter.h"
#include "core/PauseController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Camera.h"
#include "testkit/game/BattleTest.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "upgrades/ChestPickup.h"
#include "upgrades/DevilDealPickup.h"
#include "upgrades/HaloPickup.h"
#include "upgrades/XPPickup.h"

using namespace kelvane;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 60;
const std::vector<std::string> kDropTags = {"Gem", "Heart", "SoulHeart", "Chest"};

/// Counts posts of one notification while alive.
class Posts {
public:
    explicit Posts(std::string name) : _name(std::move(name)) { NotificationCenter::instance().AddObserver(Handler(), _name); }
    ~Posts() { NotificationCenter::instance().RemoveObserver(Handler(), _name); }
    int count = 0;

private:
    NotificationCenter::Handler Handler() {
        return NotificationCenter::Handler(this, [this](engine::Object*, NotificationArg) { ++count; });
    }
    std::string _name;
};

class EnemyDropsTest : public testkit::ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        if (HasFatalFailure()) return;
        // The opening is paused: nothing flies or opens until the fight starts.
        testkit::ReachTheFight(kDt);
        if (HasFatalFailure()) return;
        player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        xp = player->GetComponent<Player::PlayerXP>();
        health = player->GetComponent<Player::PlayerHealth>();
        ASSERT_NE(xp, nullptr);
        ASSERT_NE(health, nullptr);
        pool = ObjectPooler::SharedInstance.get();
        ASSERT_NE(pool, nullptr);
    }
    static void Step(int frames) { engine::Runtime::Get().StepFrames(frames, kDt); }

    /// Experience gained since the start of the run, across level-ups.
    float TotalXP() const {
        float total = xp->xp;
        for (int32_t n = 2; n <= xp->level; ++n) total += Player::PlayerXP::XPNeededFor(n);
        return total;
    }
    /// Active copies of a drop pool within a radius of a point.
    int ActiveNear(const std::string& tag, Vector3 at, float radius = 0.5f) {
        int n = 0;
        for (auto& r : pool->GetAllPooledObjects(tag)) {
            if (!r->activeInHierarchy()) continue;
            const Vector3 q = r->transform()->position();
            n += std::hypot(q.x - at.x, q.y - at.y) < radius;
        }
        return n;
    }
    /// What one gem of the template is worth.
    static float GemAmount() {
        GameObject* tpl = engine::AssetDatabase::LoadTemplate("templates/pickups/Gem.json");
        const Pickups::XPPickup* gem = tpl ? tpl->GetComponent<Pickups::XPPickup>() : nullptr;
        EXPECT_NE(gem, nullptr);
        return gem ? gem->amount : 0;
    }
    int Active(const std::string& tag) {
        int n = 0;
        for (auto& r : pool->GetAllPooledObjects(tag)) n += r->activeInHierarchy();
        return n;
    }
    /// An enemy of a template, out of the pool the spawners use, placed and activated.
    GameObject* Enemy(const std::string& templatePath, Vector3 at) {
        GameObject* tpl = engine::AssetDatabase::LoadTemplate(templatePath);
        EXPECT_NE(tpl, nullptr) << templatePath;
        if (!tpl) return nullptr;
        pool->AddObject(tpl->name, tpl, 2, true);
        GameObject* e = pool->GetPooledObject(tpl->name);
        e->transform()->SetPosition(at);
        e->SetActive(true);
        return e;
    }
    static void Kill(GameObject* enemy) { enemy->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 100000, 1.0f); }
    void WalkTo(Vector3 at) { player->transform()->SetPosition(at); }
    /// The run's current in-run state.
    static State* RunState() { return engine::FindObjectOfType<GameController>()->CurrentState(); }
    /// Leaves the menu a pickup opened, as the player's choice would, and steps once.
    static void BackToTheFight() {
        engine::FindObjectOfType<GameController>()->ChangeState<CombatState>();
        Step(1);
    }

    GameObject* player = nullptr;
    Player::PlayerXP* xp = nullptr;
    Player::PlayerHealth* health = nullptr;
    ObjectPooler* pool = nullptr;
};

TEST_F(EnemyDropsTest, EachEnemyKindLeavesItsDropsWhereItDied) {
    struct Case {
        const char* enemy;
        std::map<std::string, int> drops;
    };
    const Case cases[] = {
        {"templates/ChaserEnemy.json", {{"Gem", 1}}},
        {"templates/EliteChaser.json", {{"Chest", 1}, {"Heart", 1}}},
        {"templates/BossChaser.json", {{"Chest", 1}, {"SoulHeart", 1}, {"Heart", 1}}},
    };
    float y = -20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy);
        const Vector3 at{-30, y += 6, 0};  // far from the player, the horde and each other
        GameObject* e = Enemy(c.enemy, at);
        ASSERT_NE(e, nullptr);
        for (const std::string& tag : kDropTags) EXPECT_EQ(ActiveNear(tag, at), 0) << tag << " before the death";
        Kill(e);
        EXPECT_FALSE(e->activeSelf()) << "the dead enemy went back to its pool";
        for (const std::string& tag : kDropTags) {
            auto it = c.drops.find(tag);
            EXPECT_EQ(ActiveNear(tag, at), it == c.drops.end() ? 0 : it->second) << tag;
        }
    }
    // An enemy that leaves the field without dying (despawned, or taken back) drops nothing.
    const int gems = Active("Gem");
    GameObject* e = Enemy("templates/ChaserEnemy.json", {30, 30, 0});
    e->SetActive(false);
    EXPECT_EQ(Active("Gem"), gems);
}

TEST_F(EnemyDropsTest, GemsFromKilledChasersFlyToThePlayerAndRaiseTheLevel) {
    const float before = TotalXP();
    // Twenty kills far off: the gems wait on the ground.
    for (int i = 0; i < 20; ++i)
        Kill(Enemy("templates/ChaserEnemy.json",
                   {25.0f + 0.3f * static_cast<float>(i % 5), 25.0f + 0.3f * static_cast<float>(i / 5), 0}));
    const Vector3 heap{25.6f, 25.45f, 0};
    EXPECT_EQ(ActiveNear("Gem", heap, 1.0f), 20);
    Step(30);
    EXPECT_EQ(ActiveNear("Gem", heap, 1.0f), 20) << "out of the pickup range they stay";
    EXPECT_FLOAT_EQ(TotalXP(), before);

    // The player walks into them: each flies in within its flight time and counts once.
    WalkTo(heap);
    Step(40);
    EXPECT_EQ(Active("Gem"), 0);
    EXPECT_GT(GemAmount(), 0);
    EXPECT_FLOAT_EQ(TotalXP(), before + 20 * GemAmount());
    EXPECT_GE(xp->level, 2) << "20 gems pass the 15 the second level needs";
    for (auto& g : pool->GetAllPooledObjects("Gem")) EXPECT_EQ(g->transform()->parent(), pool->transform());
}

TEST_F(EnemyDropsTest, AnElitesChestOpensForThePlayerAndSpraysGemsIntoReach) {
    Posts chestOpened(Pickups::ChestPickup::ChestPickupEvent);
    health->SetHP(health->maxHP() - 2);
    const int32_t hurtHP = health->hp();
    const Vector3 at{-20, 20, 0};
    Kill(Enemy("templates/EliteChaser.json", at));
    ASSERT_EQ(ActiveNear("Chest", at), 1);
    Step(10);
    EXPECT_EQ(chestOpened.count, 0) << "the chest waits for the player";

    // Far from the next level, so no level-up menu holds the fountain.
    xp->level = 10;
    const float before = TotalXP();
    WalkTo(at);
    Step(3);
    EXPECT_EQ(chestOpened.count, 1) << "the player's own body opened it";
    EXPECT_NE(dynamic_cast<ChestState*>(RunState()), nullptr) << "the chest menu is up";
    EXPECT_TRUE(PauseController::isPaused());
    Step(30);
    EXPECT_EQ(ActiveNear("Gem", at, 3.0f), 0) << "the fountain waits while the menu is up";
    BackToTheFight();
    Step(200);  // the fountain and the gems' flights
    EXPECT_EQ(chestOpened.count, 1) << "an open chest posts nothing more";
    EXPECT_EQ(Active("Chest"), 0) << "the chest went back to its pool";
    EXPECT_EQ(health->hp(), hurtHP + 1) << "the elite's heart";
    auto* chest = engine::AssetDatabase::LoadTemplate("templates/pickups/Chest.json")->GetComponent<Pickups::ChestPickup>();
    EXPECT_FLOAT_EQ(TotalXP(), before + static_cast<float>(chest->amountOfXP) * GemAmount()) << "every sprayed gem reached the player";
    EXPECT_EQ(ActiveNear("Gem", at, 3.0f), 0) << "none left around the chest";
}

TEST_F(EnemyDropsTest, TheBossesSoulHeartReachesThePlayer) {
    const int32_t shp = health->shp();
    const Vector3 at{20, -20, 0};
    Kill(Enemy("templates/BossChaser.json", at));
    WalkTo({at.x + 1.0f, at.y, at.z});  // inside the pickup range, off the chest
    Step(40);
    EXPECT_EQ(health->shp(), shp + 1);
    EXPECT_EQ(Active("SoulHeart"), 0);
}

TEST_F(EnemyDropsTest, MenuPickupsAnswerThePlayersBodyOnly) {
    struct Case {
        const char* templatePath;
        std::string notification;
    };
    const Case cases[] = {
        {"templates/pickups/Chest.json", Pickups::ChestPickup::ChestPickupEvent},
        {"templates/pickups/DevilDeal.json", Pickups::DevilDealPickup::DevilDealPickupEvent},
        {"templates/pickups/Halo.json", Pickups::HaloPickup::HaloPickupEvent},
    };
    float x = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templatePath);
        Posts posts(c.notification);
        const Vector3 at{x += 12, 40, 0};
        GameObject* tpl = engine::AssetDatabase::LoadTemplate(c.templatePath);
        ASSERT_NE(tpl, nullptr);
        engine::Instantiate(tpl, at, 0);
        // Only the pick-up range reaches it: gems would come, these stay shut.
        WalkTo({at.x + 1.4f, at.y, 0});
        Step(5);
        EXPECT_EQ(posts.count, 0) << "the pick-up range does not open it";
        WalkTo(at);
        Step(5);
        EXPECT_EQ(posts.count, 1) << "the player's body did";
        EXPECT_EQ(dynamic_cast<CombatState*>(RunState()), nullptr) << "its menu is up";
        BackToTheFight();
        Step(60);
        EXPECT_EQ(posts.count, 1);
    }
}

}  // namespace
