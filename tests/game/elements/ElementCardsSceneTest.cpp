// Each element card taken in the battle scene does what its text says: the enemies the
// player hits burn, freeze, are cursed or struck, and the tuning cards change the systems.
#include <functional>
#include <string>
#include <vector>

#include "combat/EnemyFinder.h"
#include "combat/Health.h"
#include "combat/Projectile.h"
#include "combat/elements/BurnSystem.h"
#include "combat/elements/CurseSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "combat/elements/ThunderGenerator.h"
#include "combat/pools/ObjectPooler.h"
#include "enemies/ai/AIComponent.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Camera.h"
#include "frontend/localization/LocalizationSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "testkit/game/BattleTest.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "player/ShootingCursor.h"
#include "powerups/PlayerPerks.h"
#include "powerups/Powerup.h"

namespace kelvane::Elements::testing {
namespace {

struct Card;

class ElementCardsSceneTest : public kelvane::testkit::BattleTest {
public:
    void Open() {
        // A fresh scene per card: the reset takes the templates with it, so the assets
        // that point at them are loaded afresh too.
        Restart();
        engine::Camera::SetScreenSize(1280, 720);
        LocalizationSystem::Init();
        LoadScene("scenes/Battle.json");
        kelvane::testkit::ReachTheFight();
        player = Player::PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
        engine::Random::InitState(11);
        // A quiet corner of the field, away from the horde that walks in.
        enemies.clear();
        enemyTemplate = engine::AssetDatabase::LoadTemplate("templates/ChaserEnemy.json");
        ASSERT_NE(enemyTemplate, nullptr);
    }
    void Frames(int n) { engine::Runtime::Get().StepFrames(n, 1.0f / 60); }

    /// A standing enemy at an offset from the player.
    engine::GameObject* Enemy(engine::Vector2 offset, int maxHP = 1000) {
        const engine::Vector3 p = player->transform()->position();
        engine::GameObject* e = engine::Instantiate(enemyTemplate, engine::Vector3{p.x + offset.x, p.y + offset.y, 0}, 0.0f);
        e->GetComponent<Health>()->SetMaxHP(maxHP);
        e->GetComponent<Health>()->HP = maxHP;
        e->GetComponent<AIComponent>()->maxMoveSpeed = 0;
        enemies.push_back(e);
        return e;
    }
    /// A row of enemies, far enough apart that a bolt on one never reaches the next.
    std::vector<engine::GameObject*> Row(int n, float y = 6) {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < n; ++i) out.push_back(Enemy({-12.0f + 1.2f * static_cast<float>(i % 20), y + 1.2f * static_cast<float>(i / 20)}));
        Frames(1);
        return out;
    }
    void Take(const std::string& file) {
        auto* p = engine::AssetDatabase::Load<PowerupSystem::Powerup>("data/powerups/elements/" + file + ".json");
        ASSERT_NE(p, nullptr) << file;
        player->playerPerks->Equip(p);
        Frames(2);
    }
    void Hit(engine::GameObject* enemy) { PostNotification(player->gameObject(), Projectile::ImpactEvent, enemy); }
    int Count(const std::vector<engine::GameObject*>& row, const std::function<bool(engine::GameObject*)>& f) {
        int n = 0;
        for (auto* e : row) n += f(e) ? 1 : 0;
        return n;
    }
    static int HP(engine::GameObject* e) { return e->GetComponent<Health>()->HP; }
    static int Lost(engine::GameObject* e) { return e->GetComponent<Health>()->maxHP() - HP(e); }

    struct Counter {
        int n = 0;
        std::vector<engine::Object*> args;
        void Receive(engine::Object*, NotificationArg a) {
            ++n;
            args.push_back(a.AsObject());
        }
    };

    Player::PlayerController* player = nullptr;
    engine::GameObject* enemyTemplate = nullptr;
    std::vector<engine::GameObject*> enemies;
};

BurnSystem& Burns() { return *BurnSystem::SharedInstance; }
FreezeSystem& Freezes() { return *FreezeSystem::SharedInstance; }
CurseSystem& Curses() { return *CurseSystem::Instance; }
ThunderGenerator& Thunder() { return *ThunderGenerator::SharedInstance; }

struct Card {
    const char* file;
    std::function<void(ElementCardsSceneTest&)> check;
};

TEST_F(ElementCardsSceneTest, EachElementCardDoesWhatItsTextSays) {
    using T = ElementCardsSceneTest;
    const std::vector<Card> cards = {
        {"Kindling", [](T& s) {  // 20 % of hits burn, 3 a second
             auto row = s.Row(100);
             for (auto* e : row) s.Hit(e);
             const int burning = s.Count(row, [](auto* e) { return Burns().IsBurning(e); });
             EXPECT_GT(burning, 8);
             EXPECT_LT(burning, 35);
             for (auto* e : row) {
                 if (Burns().IsBurning(e)) { EXPECT_EQ(Burns().EntryOf(e)->damage, 3); }
             }
         }},
        {"FrostbiteRounds", [](T& s) {  // 15 % of hits freeze
             auto row = s.Row(100);
             for (auto* e : row) s.Hit(e);
             const int frozen = s.Count(row, [](auto* e) { return Freezes().IsFrozen(e); });
             EXPECT_GT(frozen, 5);
             EXPECT_LT(frozen, 30);
         }},
        {"HexRounds", [](T& s) {  // 15 % of hits curse; the blow is twice the gun's damage
             auto row = s.Row(100);
             for (auto* e : row) s.Hit(e);
             std::vector<engine::GameObject*> cursed;
             for (auto* e : row)
                 if (Curses().IsCursed(e)) cursed.push_back(e);
             EXPECT_GT(cursed.size(), 5u);
             EXPECT_LT(cursed.size(), 30u);
             s.Frames(60);
             const int blow = static_cast<int>(std::floor(s.player->gun->damage() * 2));
             for (auto* e : cursed) EXPECT_EQ(T::Lost(e), blow);
         }},
        {"Stormcaller", [](T& s) {  // 10 % of hits call a bolt for 12
             T::Counter bolts;
             AddObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             auto row = s.Row(100);
             for (auto* e : row) s.Hit(e);
             RemoveObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             EXPECT_GT(bolts.n, 3);
             EXPECT_LT(bolts.n, 25);
             for (auto* o : bolts.args) EXPECT_EQ(T::Lost(static_cast<engine::GameObject*>(o)), 12);
         }},
        {"Judgement", [](T& s) {  // 10 % of hits smite for 15
             auto row = s.Row(100);
             for (auto* e : row) s.Hit(e);
             s.Frames(20);
             const int smitten = s.Count(row, [](auto* e) { return T::Lost(e) == 15; });
             EXPECT_GT(smitten, 3);
             EXPECT_LT(smitten, 25);
             EXPECT_EQ(s.Count(row, [](auto* e) { return T::Lost(e) != 0 && T::Lost(e) != 15; }), 0);
         }},
        {"LastRites", [](T& s) {  // an emptied magazine smites everything within 3 for 12
             engine::GameObject* close = s.Enemy({2, 0});
             engine::GameObject* away = s.Enemy({0, 5});
             s.Frames(1);
             Player::Ammo* ammo = s.player->ammo.get();
             ammo->UseAmmo(ammo->amount);
             s.Frames(20);
             EXPECT_EQ(T::Lost(close), 12);
             EXPECT_EQ(T::Lost(away), 0);
         }},
        {"SkyBolt", [](T& s) {  // every 2 s a bolt for 15 on the enemy nearest the aim
             const engine::Vector3 aim = s.player->SC->WorldPoint();
             const engine::Vector3 p = s.player->transform()->position();
             s.Enemy({aim.x - p.x, aim.y - p.y});
             s.Frames(2);
             T::Counter bolts;
             AddObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             engine::GameObject* nearest = nullptr;
             for (int i = 0; i < 125 && bolts.n == 0; ++i) {
                 const engine::Vector3 at = s.player->SC->WorldPoint();
                 nearest = EnemyFinder::GetClosestEnemy({at.x, at.y});
                 s.Frames(1);
             }
             RemoveObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             ASSERT_EQ(bolts.n, 1);
             EXPECT_EQ(bolts.args[0], nearest) << "the bolt fell on the enemy nearest the aim";
             auto* struck = static_cast<engine::GameObject*>(bolts.args[0]);
             EXPECT_EQ(T::Lost(struck), std::min(15, struck->GetComponent<Health>()->maxHP()));
         }},
        {"SlowEmbers", [](T&) { EXPECT_NEAR(Burns().burnDuration(), 6.1f, 1e-5); }},
        {"DeepChill", [](T&) { EXPECT_NEAR(Freezes().durationMod.Modify(Freezes().freezeDuration), 2.25f, 1e-5); }},
        {"Malediction", [](T& s) {
             EXPECT_EQ(Curses().curseDamage(), static_cast<int>(std::floor(s.player->gun->damage() * 3)));
         }},
        {"Thunderhead", [](T&) { EXPECT_NEAR(Thunder().radius(), 0.35f * 1.5f, 1e-5); }},
        {"Frostfire", [](T& s) {  // frozen enemies catch fire for 4
             engine::GameObject* e = s.Enemy({0, 6});
             Freezes().Freeze(e);
             ASSERT_TRUE(Burns().IsBurning(e));
             EXPECT_EQ(Burns().EntryOf(e)->damage, 4);
         }},
        {"BrittleIce", [](T& s) {  // a hit on a frozen enemy shatters it for 30 % of its health
             engine::GameObject* e = s.Enemy({0, 6}, 100);
             engine::GameObject* warm = s.Enemy({6, 6}, 100);
             s.Frames(1);
             Freezes().Freeze(e);
             s.Hit(warm);
             EXPECT_EQ(ObjectPooler::SharedInstance->CountActive("IceShatter"), 0);
             s.Hit(e);
             EXPECT_EQ(ObjectPooler::SharedInstance->CountActive("IceShatter"), 1);
             s.Frames(3);
             EXPECT_EQ(T::Lost(e), 30);
         }},
        {"StaticKindle", [](T& s) {  // what thunder strikes catches fire
             engine::GameObject* e = s.Enemy({0, 6});
             s.Frames(1);
             Thunder().GenerateAt(e, 1);
             ASSERT_TRUE(Burns().IsBurning(e));
             EXPECT_EQ(Burns().EntryOf(e)->damage, 3);
         }},
        {"ColdSnap", [](T& s) {  // frozen enemies take 30 % more
             engine::GameObject* cold = s.Enemy({0, 6});
             engine::GameObject* warm = s.Enemy({6, 6});
             Freezes().Freeze(cold);
             cold->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1);
             warm->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1);
             EXPECT_EQ(T::Lost(cold), 13);
             EXPECT_EQ(T::Lost(warm), 10);
         }},
        {"MarkedForDeath", [](T& s) {  // cursed enemies take 30 % more
             engine::GameObject* cursed = s.Enemy({0, 6});
             Curses().Curse(cursed);
             cursed->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1);
             EXPECT_EQ(T::Lost(cursed), 13);
         }},
        {"StormOfEmbers", [](T& s) {  // a quarter of the burns call a bolt for 10
             T::Counter bolts;
             AddObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             auto row = s.Row(100);
             for (auto* e : row) Burns().Burn(e, 1);
             RemoveObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             EXPECT_GT(bolts.n, 12);
             EXPECT_LT(bolts.n, 40);
             for (auto* o : bolts.args) EXPECT_EQ(T::Lost(static_cast<engine::GameObject*>(o)), 10);
         }},
        {"GlacierHeart", [](T& s) {  // a new freeze tears away 10 %
             engine::GameObject* e = s.Enemy({0, 6}, 200);
             Freezes().Freeze(e);
             Freezes().Freeze(e);
             EXPECT_EQ(T::Lost(e), 20);
         }},
        {"Doom", [](T& s) {  // the cursed burn for half the blow
             engine::GameObject* e = s.Enemy({0, 6});
             Curses().Curse(e);
             ASSERT_TRUE(Burns().IsBurning(e));
             EXPECT_EQ(Burns().EntryOf(e)->damage, Curses().curseDamage() / 2);
         }},
    };
    for (const Card& c : cards) {
        SCOPED_TRACE(c.file);
        Open();
        if (::testing::Test::HasFatalFailure()) return;
        Take(c.file);
        c.check(*this);
    }
}

}  // namespace
}  // namespace kelvane::Elements::testing
