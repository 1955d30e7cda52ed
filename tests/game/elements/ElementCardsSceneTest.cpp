// Each element card taken in the battle scene does what its text says: the enemies the
// player hits burn, freeze, are cursed or struck, and the tuning cards change the systems.
#include <cmath>
#include <functional>
#include <set>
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
#include "engine/render/SpriteRenderer.h"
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
#include "stats/StatsHolder.h"

namespace kelvane::Elements::testing {
namespace {

struct Card;

// Fixture for tests that run in a live battle scene. The order is Open, then Take, then spawning
// enemies: Open fills in the pointers every other helper relies on, and Take equips the card on
// the player that Open found.
class ElementCardsSceneTest : public kelvane::testkit::BattleTest {
public:
    // Returns void because the ASSERT macros inside need it. A failed assertion leaves only this
    // method, so a caller has to look at HasFatalFailure before it uses player or enemyTemplate.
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
        // Seeding comes after the walk to the fight, so however many random draws that took, the
        // chance-based counts start from the same state in each test.
        engine::Random::InitState(11);
        // A quiet corner of the field, away from the horde that walks in.
        enemies.clear();
        enemyTemplate = engine::AssetDatabase::LoadTemplate("templates/ChaserEnemy.json");
        ASSERT_NE(enemyTemplate, nullptr);
    }
    // Fixed steps of a sixtieth of a second, so waits can be read as time: 60 frames are one
    // second, 20 are a third.
    void Frames(int n) { engine::Runtime::Get().StepFrames(n, 1.0f / 60); }

    /// A standing enemy at an offset from the player.
    engine::GameObject* Enemy(engine::Vector2 offset, int maxHP = 1000) {
        // The offset is added to where the player stands at the moment of the call. A player who
        // moves later does not take the enemy along, which the CinderStep check depends on.
        const engine::Vector3 p = player->transform()->position();
        engine::GameObject* e = engine::Instantiate(enemyTemplate, engine::Vector3{p.x + offset.x, p.y + offset.y, 0}, 0.0f);
        // Maximum and current health are set to the same value so that Lost starts at 0. The
        // default of 1000 is large against the small blows tested, so a struck enemy survives and
        // its exact loss can be read.
        e->GetComponent<Health>()->SetMaxHP(maxHP);
        e->GetComponent<Health>()->HP = maxHP;
        // Without this the enemy would walk off its offset, and the checks on reach and radius
        // would mean nothing.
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
    // The name is the JSON file's name without its extension. Cards stack within one scene, so a
    // second Take adds to the first; a test of a single card needs its own Open.
    void Take(const std::string& file) {
        auto* p = engine::AssetDatabase::Load<PowerupSystem::Powerup>("data/powerups/elements/" + file + ".json");
        ASSERT_NE(p, nullptr) << file;
        player->playerPerks->Equip(p);
        Frames(2);
    }
    /// An object the player carries, by name.
    engine::GameObject* Carried(const std::string& name) {
        // This is a prefix match, so an object whose name has a suffix is found too, and the first
        // match in the list wins. The result is null when no child matches.
        for (engine::Transform* t : player->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name.rfind(name, 0) == 0) return t->gameObject();
        return nullptr;
    }
    // Announces an impact as if a shot had landed, without firing one or calling TakeDamage. What
    // Lost shows afterwards therefore comes from the card's effect and not from a bullet.
    void Hit(engine::GameObject* enemy) { PostNotification(player->gameObject(), Projectile::ImpactEvent, enemy); }
    int Count(const std::vector<engine::GameObject*>& row, const std::function<bool(engine::GameObject*)>& f) {
        int n = 0;
        for (auto* e : row) n += f(e) ? 1 : 0;
        return n;
    }
    static int HP(engine::GameObject* e) { return e->GetComponent<Health>()->HP; }
    // Measured against the current maximum, so it is only meaningful while an enemy's maximum
    // stays as Enemy set it.
    static int Lost(engine::GameObject* e) { return e->GetComponent<Health>()->maxHP() - HP(e); }

    // Notification listener that counts events and keeps the object each one carried, so a check
    // can look at what was struck. The checks create it on the stack, so it must be removed as an
    // observer before the check returns; otherwise the event would reach a dead object.
    struct Counter {
        int n = 0;
        std::vector<engine::Object*> args;
        void Receive(engine::Object*, NotificationArg a) {
            ++n;
            args.push_back(a.AsObject());
        }
    };

    // Borrowed from the scene and null until Open has run; each Open replaces it, so no copy
    // should be kept across a restart.
    Player::PlayerController* player = nullptr;
    engine::GameObject* enemyTemplate = nullptr;
    std::vector<engine::GameObject*> enemies;
};

// These four accessors look the system up on each call instead of storing it, so they follow the
// instance of the current scene. They dereference without a check and may only be used once Open
// has loaded the battle.
BurnSystem& Burns() { return *BurnSystem::SharedInstance; }
FreezeSystem& Freezes() { return *FreezeSystem::SharedInstance; }
CurseSystem& Curses() { return *CurseSystem::Instance; }
ThunderGenerator& Thunder() { return *ThunderGenerator::SharedInstance; }

// The file name doubles as the test's name suffix, so it must be unique and limited to characters
// GoogleTest accepts in names. The check runs with the card already equipped.
struct Card {
    const char* file;
    std::function<void(ElementCardsSceneTest&)> check;
};

// One row per card: what its text says, checked in a fresh battle.
const std::vector<Card>& Cards() {
    using T = ElementCardsSceneTest;
    // Built once, on the first call, which happens while the tests are being registered and no
    // battle exists. A row may therefore touch the game only inside its lambda.
    static const std::vector<Card> cards = {
        {"Kindling", [](T& s) {  // 20 % of hits burn, 3 a second
             // With 100 single hits at 20 % about 20 burns are expected; the bounds accept 9 to
             // 34, wide enough that the count need not be exact but narrow enough to notice a
             // wrong chance.
             auto row = s.Row(100);
             for (auto* e : row) s.Hit(e);
             const int burning = s.Count(row, [](auto* e) { return Burns().IsBurning(e); });
             EXPECT_GT(burning, 8);
             EXPECT_LT(burning, 35);
             // Each enemy was hit once, so an entry holds one burn's damage, not a sum of several.
             for (auto* e : row) {
                 if (Burns().IsBurning(e)) { EXPECT_EQ(Burns().EntryOf(e)->damage, 3); }
             }
         }},
        {"FrostbiteRounds", [](T& s) {  // 15 % of hits freeze
             // About 15 of the 100 should freeze, and 6 to 29 pass. The count is taken before
             // another frame runs, so no freeze has had time to wear off.
             auto row = s.Row(100);
             for (auto* e : row) s.Hit(e);
             const int frozen = s.Count(row, [](auto* e) { return Freezes().IsFrozen(e); });
             EXPECT_GT(frozen, 5);
             EXPECT_LT(frozen, 30);
         }},
        {"HexRounds", [](T& s) {  // 15 % of hits curse; the blow is twice the gun's damage
             auto row = s.Row(100);
             for (auto* e : row) s.Hit(e);
             // The cursed are noted right after the hits, so the check a second later does not
             // depend on the curse still being in place.
             std::vector<engine::GameObject*> cursed;
             for (auto* e : row)
                 if (Curses().IsCursed(e)) cursed.push_back(e);
             EXPECT_GT(cursed.size(), 5u);
             EXPECT_LT(cursed.size(), 30u);
             s.Frames(60);
             // Taken from the gun itself, so retuning the gun does not break the check. The
             // product is floored: a damage of 9.3 would give 18.6 and a blow of 18.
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
             // Exactly 12 also proves that neighbouring bolts do not overlap, since a second one
             // reaching the same enemy would raise its loss to 24.
             for (auto* o : bolts.args) EXPECT_EQ(T::Lost(static_cast<engine::GameObject*>(o)), 12);
         }},
        {"Judgement", [](T& s) {  // 10 % of hits smite for 15
             auto row = s.Row(100);
             for (auto* e : row) s.Hit(e);
             s.Frames(20);
             const int smitten = s.Count(row, [](auto* e) { return T::Lost(e) == 15; });
             EXPECT_GT(smitten, 3);
             EXPECT_LT(smitten, 25);
             // Nobody may have lost any other amount: a smite that spilled onto a neighbour or
             // landed twice would show up here as, say, 30.
             EXPECT_EQ(s.Count(row, [](auto* e) { return T::Lost(e) != 0 && T::Lost(e) != 15; }), 0);
         }},
        {"LastRites", [](T& s) {  // an emptied magazine smites everything within 3 for 12
             // The two enemies stand at distances 2 and 5, on either side of the reach of 3.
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
             // Enemy takes offsets from the player, so the aim point in the world is turned into
             // one by subtracting the player's position.
             const engine::Vector3 aim = s.player->SC->WorldPoint();
             const engine::Vector3 p = s.player->transform()->position();
             s.Enemy({aim.x - p.x, aim.y - p.y});
             s.Frames(2);
             T::Counter bolts;
             AddObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             engine::GameObject* nearest = nullptr;
             // 125 frames are a little over 2 seconds, enough for one bolt, and the loop stops at
             // the first.
             for (int i = 0; i < 125 && bolts.n == 0; ++i) {
                 // The nearest enemy is looked up before every step because the horde moves. When
                 // the bolt falls during the step, the variable holds the target as it was just
                 // before.
                 const engine::Vector3 at = s.player->SC->WorldPoint();
                 nearest = EnemyFinder::GetClosestEnemy({at.x, at.y});
                 s.Frames(1);
             }
             // Removed before the assertion below, which returns at once on failure and would
             // otherwise leave the listener registered after its lifetime.
             RemoveObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             ASSERT_EQ(bolts.n, 1);
             EXPECT_EQ(bolts.args[0], nearest) << "the bolt fell on the enemy nearest the aim";
             auto* struck = static_cast<engine::GameObject*>(bolts.args[0]);
             // The struck enemy may be one of the horde with less than 15 health; with a maximum
             // of 10 the expected loss is 10.
             EXPECT_EQ(T::Lost(struck), std::min(15, struck->GetComponent<Health>()->maxHP()));
         }},
        {"SlowEmbers", [](T&) { EXPECT_NEAR(Burns().burnDuration(), 6.1f, 1e-5); }},
        {"DeepChill", [](T&) { EXPECT_NEAR(Freezes().durationMod.Modify(Freezes().freezeDuration), 2.25f, 1e-5); }},
        {"Malediction", [](T& s) {
             EXPECT_EQ(Curses().curseDamage(), static_cast<int>(std::floor(s.player->gun->damage() * 3)));
         }},
        {"Thunderhead", [](T&) { EXPECT_NEAR(Thunder().radius(), 0.35f * 1.5f, 1e-5); }},
        {"Frostfire", [](T& s) {  // frozen enemies catch fire for 4
             // No frame passes between the freeze and the check, so the fire has to start within
             // the Freeze call itself.
             engine::GameObject* e = s.Enemy({0, 6});
             Freezes().Freeze(e);
             ASSERT_TRUE(Burns().IsBurning(e));
             EXPECT_EQ(Burns().EntryOf(e)->damage, 4);
         }},
        {"BrittleIce", [](T& s) {  // a hit on a frozen enemy shatters it for 30 % of its health
             // A maximum of 100 makes the 30 % share come out as 30. The unfrozen enemy is hit
             // first to show that a hit alone shatters nothing.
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
             // The bolt deals 1 while the burn must be 3, which shows that the burn's strength
             // does not come from the bolt.
             Thunder().GenerateAt(e, 1);
             ASSERT_TRUE(Burns().IsBurning(e));
             EXPECT_EQ(Burns().EntryOf(e)->damage, 3);
         }},
        {"ColdSnap", [](T& s) {  // frozen enemies take 30 % more
             engine::GameObject* cold = s.Enemy({0, 6});
             // The control: the same blow of 10 costs the frozen enemy 13 and this one 10.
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
             // Struck in the same frame as the curse, so the curse's own delayed blow is not mixed
             // into the 13.
             cursed->GetComponent<Health>()->TakeDamage(DamageType::Bullet, 10, 1);
             EXPECT_EQ(T::Lost(cursed), 13);
         }},
        {"StormOfEmbers", [](T& s) {  // a quarter of the burns call a bolt for 10
             T::Counter bolts;
             AddObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             auto row = s.Row(100);
             // About 25 bolts are expected from 100 burns. No frame runs afterwards, so burn ticks
             // cannot add to the 10 each bolt deals.
             for (auto* e : row) Burns().Burn(e, 1);
             RemoveObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             EXPECT_GT(bolts.n, 12);
             EXPECT_LT(bolts.n, 40);
             for (auto* o : bolts.args) EXPECT_EQ(T::Lost(static_cast<engine::GameObject*>(o)), 10);
         }},
        {"GlacierHeart", [](T& s) {  // a new freeze tears away 10 %
             engine::GameObject* e = s.Enemy({0, 6}, 200);
             Freezes().Freeze(e);
             // The second call hits an enemy that is already frozen and must cost nothing: 10 % of
             // 200 is 20, and a second tear would take the loss past that.
             Freezes().Freeze(e);
             EXPECT_EQ(T::Lost(e), 20);
         }},
        {"Doom", [](T& s) {  // the cursed burn for half the blow
             engine::GameObject* e = s.Enemy({0, 6});
             Curses().Curse(e);
             ASSERT_TRUE(Burns().IsBurning(e));
             // Integer division: a curse damage of 19 gives a burn of 9.
             EXPECT_EQ(Burns().EntryOf(e)->damage, Curses().curseDamage() / 2);
         }},
        {"CinderStep", [](T& s) {  // every 2.5 paces walked, enemies within 1.6 burn for 2
             // The cast comes after 2.5 paces, when the player stands at x 2.5. This enemy is then
             // about 1.1 away, inside the reach of 1.6, and the other about 5.
             engine::GameObject* near = s.Enemy({3, 1});
             engine::GameObject* far = s.Enemy({3, 5});
             s.Frames(1);
             engine::Transform* t = s.player->transform();
             for (int i = 0; i < 6; ++i) {  // 3 paces in steps: one cast, half a pace kept
                 t->SetPosition(t->position() + engine::Vector3{0.5f, 0, 0});
                 s.Frames(1);
             }
             ASSERT_TRUE(Burns().IsBurning(near));
             EXPECT_EQ(Burns().EntryOf(near)->damage, 2);
             EXPECT_FALSE(Burns().IsBurning(far));
         }},
        {"Brazier", [](T& s) {  // up to two enemies within 2.5 burn for 2 every 0.5 s; the coals flare
             engine::GameObject* brazier = s.Carried("Brazier");
             ASSERT_NE(brazier, nullptr);
             auto* coals = brazier->GetComponent<engine::SpriteRenderer>();
             const engine::Material* unlit = coals->material;
             // One more than the limit of two, all within 1.5 of the player, so a count of 2 below
             // proves the limit and not a lack of targets.
             std::vector<engine::GameObject*> close = {s.Enemy({0, 1}), s.Enemy({1, 0}), s.Enemy({-1, 1})};
             engine::GameObject* away = s.Enemy({0, 6});
             bool flared = false;
             for (int f = 0; f < 33; ++f) {  // one tick of 0.5 s
                 s.Frames(1);
                 // Sampled every frame because the flare may already be over when the loop ends.
                 flared = flared || coals->material != unlit;
             }
             EXPECT_EQ(s.Count(close, [](auto* e) { return Burns().IsBurning(e); }), 2);
             EXPECT_TRUE(flared) << "the coals flare as something catches fire";
             for (auto* e : close)
                 if (Burns().IsBurning(e)) { EXPECT_EQ(Burns().EntryOf(e)->damage, 2); }
             EXPECT_FALSE(Burns().IsBurning(away));
         }},
        {"ThreeMoons", [](T& s) {  // circling moons: the ember one burns for 3, the frost one freezes, the hex one curses
             std::vector<engine::GameObject*> ring;
             // Six enemies 60 degrees apart on a circle of radius 1.8, so a full turn of the moons
             // has to pass each of them.
             for (int i = 0; i < 6; ++i) {
                 const float a = static_cast<float>(i) * 1.0472f + 0.5f;
                 ring.push_back(s.Enemy({1.8f * std::cos(a), 1.8f * std::sin(a)}));
             }
             // Freezes and curses can end before the last enemy is reached, so they are gathered
             // as they appear. The sets ignore repeats, and a size of six means each enemy was
             // touched.
             std::set<engine::GameObject*> frozen, cursed;
             for (int f = 0; f < 150; ++f) {  // a little more than one turn
                 s.Frames(1);
                 for (auto* e : ring) {
                     if (Freezes().IsFrozen(e)) frozen.insert(e);
                     if (Curses().IsCursed(e)) cursed.insert(e);
                 }
             }
             EXPECT_EQ(s.Count(ring, [](auto* e) { return Burns().IsBurning(e) && Burns().EntryOf(e)->damage % 3 == 0; }), 6)
                 << "each pass of the ember moon adds 3";
             EXPECT_EQ(frozen.size(), ring.size());
             EXPECT_EQ(cursed.size(), ring.size());
         }},
        {"RimeMoon", [](T& s) {  // the first touch freezes, a touch on the frozen cuts for 8
             engine::GameObject* e = s.Enemy({0, 2.3f});
             engine::GameObject* away = s.Enemy({0, 6});
             bool froze = false;
             for (int f = 0; f < 180; ++f) {
                 s.Frames(1);
                 froze = froze || Freezes().IsFrozen(e);
             }
             EXPECT_TRUE(froze);
             EXPECT_GT(T::Lost(e), 0) << "a pass while frozen cuts";
             // Several passes may cut in these 3 seconds, so the loss is checked as a multiple: 8,
             // 16 and so on.
             EXPECT_EQ(T::Lost(e) % 8, 0);
             EXPECT_EQ(T::Lost(away), 0);
         }},
        {"ThornedHex", [](T& s) {  // what touches the player is cursed and takes the gun's damage
             engine::GameObject* e = s.Enemy({0.5f, 0});
             s.Frames(2);
             EXPECT_TRUE(Curses().IsCursed(e));
             // The loss equals one blow, so contact over these two frames must not deal its damage
             // again.
             EXPECT_EQ(T::Lost(e), static_cast<int>(std::floor(s.player->gun->damage())));
         }},
        {"LastEmbers", [](T& s) {  // hits burn for 1, for 5 with a quarter or less of the magazine left
             engine::GameObject* hot = s.Carried("Hot");
             ASSERT_NE(hot, nullptr);
             // Two targets, because burns on one enemy add up and would blur the step from 1 to 5.
             engine::GameObject* first = s.Enemy({0, 6});
             engine::GameObject* second = s.Enemy({2, 6});
             Player::Ammo* ammo = s.player->ammo.get();
             ammo->UseAmmo(1);
             s.Hit(first);
             EXPECT_EQ(Burns().EntryOf(first)->damage, 1);
             EXPECT_FALSE(hot->activeSelf());
             // Leaves exactly a quarter of the magazine, the upper edge of the low range: with a
             // maximum of 12 and 11 left, 8 are spent and 3 remain.
             ammo->UseAmmo(ammo->amount - ammo->max() / 4);
             s.Hit(second);
             ASSERT_TRUE(Burns().IsBurning(second));
             EXPECT_EQ(Burns().EntryOf(second)->damage, 5);
             EXPECT_TRUE(hot->activeSelf()) << "the flame shows while the magazine runs low";
             ammo->Reload();
             EXPECT_FALSE(hot->activeSelf());
             EXPECT_TRUE(s.Carried("Cooled")->activeSelf()) << "a wisp of smoke as the reload cools it";
         }},
        {"StormTether", [](T& s) {  // the arc between the player and the circling wisp cuts for 6
             std::vector<engine::GameObject*> swept;
             // Four enemies a quarter turn apart at radius 1.5. In 200 frames the wisp covers
             // about 367 degrees, so the arc crosses each of them at least once.
             for (int i = 0; i < 4; ++i) {
                 const float a = 1.2f + 1.5708f * static_cast<float>(i);
                 swept.push_back(s.Enemy({1.5f * std::cos(a), 1.5f * std::sin(a)}));
             }
             engine::GameObject* beyond = s.Enemy({0, 5});
             s.Frames(200);  // more than one turn at 110 degrees a second
             for (auto* e : swept) EXPECT_EQ(T::Lost(e) % 6, 0);
             EXPECT_EQ(s.Count(swept, [](auto* e) { return T::Lost(e) > 0; }), 4);
             EXPECT_EQ(T::Lost(beyond), 0);
             // The wisp flares at a kill anywhere on the field.
             engine::GameObject* wisp = s.Carried("Wisp");
             ASSERT_NE(wisp, nullptr);
             auto* look = wisp->GetComponent<engine::SpriteRenderer>();
             // Read just before the kill, so the comparison after it shows the effect of the kill
             // alone. The victim has 1 health and stands about 11 away.
             const engine::Material* plain = look->material;
             s.Enemy({-8, -8}, 1)->GetComponent<Health>()->HPChange(-5);
             EXPECT_NE(look->material, plain);
         }},
        {"WarmBlood", [](T& s) {  // each burn inflicted mends a heart 1 % of the time
             engine::GameObject* e = s.Enemy({0, 6});
             Player::PlayerHealth* h = s.player->GetComponent<Player::PlayerHealth>();
             int mended = 0;
             for (int i = 0; i < 500; ++i) {
                 // Health goes back to 1 before each burn, so there is room to mend and every
                 // mended heart is counted separately. About 5 are expected from 500 burns.
                 h->SetHP(1);
                 Burns().Burn(e, 1);
                 mended += h->hp() > 1 ? 1 : 0;
             }
             EXPECT_GE(mended, 1);
             EXPECT_LE(mended, 15);
         }},
        {"GraveHarvest", [](T& s) {  // every 10 curse kills: +5 % bullet damage
             StatsHolder* stats = s.player->stats.get();
             // Passing 100 through the modifier makes percent readable as points, so +5 % shows as
             // a rise of 5. It is read after the card is taken and before any kill.
             const float before = (*stats)[StatType::BulletDamage].Modify(100.0f);
             // With 1 health each, all ten die to the curse's blow, just enough for one step of
             // the bonus.
             for (int i = 0; i < 10; ++i) Curses().Curse(s.Enemy({-6.0f + 1.2f * static_cast<float>(i), 6}, 1));
             s.Frames(60);
             EXPECT_NEAR((*stats)[StatType::BulletDamage].Modify(100.0f), before + 5.0f, 1e-3);
         }},
        {"LightningRod", [](T& s) {  // 5 % of hits call a bolt for 25
             T::Counter bolts;
             AddObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             // Twice the usual row, because at 5 % a hundred hits would give only about 5 bolts;
             // 200 give about 10.
             auto row = s.Row(200);
             for (auto* e : row) s.Hit(e);
             RemoveObserver(&bolts, &T::Counter::Receive, ThunderGenerator::ThunderHitEvent);
             EXPECT_GT(bolts.n, 2);
             EXPECT_LT(bolts.n, 25);
             for (auto* o : bolts.args) EXPECT_EQ(T::Lost(static_cast<engine::GameObject*>(o)), 25);
         }},
        {"Overcharge", [](T& s) {  // every 4th bolt deals double and gives a round back
             auto row = s.Row(8);
             Player::Ammo* ammo = s.player->ammo.get();
             // Opens a gap in the magazine first, so the returned round cannot be hidden by a full
             // one.
             ammo->UseAmmo(2);
             const int before = ammo->amount;
             // One bolt per enemy, so each loss shows the damage of a single bolt and the fourth,
             // at index 3, stands out with 20.
             for (int i = 0; i < 4; ++i) Thunder().GenerateAt(row[static_cast<size_t>(i)], 10);
             EXPECT_EQ(T::Lost(row[0]), 10);
             EXPECT_EQ(T::Lost(row[2]), 10);
             EXPECT_EQ(T::Lost(row[3]), 20);
             EXPECT_EQ(ammo->amount, before + 1);
             Thunder().GenerateAt(row[4], 10);
             EXPECT_EQ(T::Lost(row[4]), 10) << "the boost ends with the 4th";
         }},
    };
    return cards;
}

class ElementCardTest : public ElementCardsSceneTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(ElementCardTest, DoesWhatItsTextSays) {
    // The parameter is an index into the table, which lets the name generator below find the same
    // row.
    const Card& c = Cards()[GetParam()];
    Open();
    // Stops here when the scene failed to open, since Take would dereference a null player.
    if (HasFatalFailure()) return;
    Take(c.file);
    c.check(*this);
}

// The range ends before size(), so a new row in the table becomes a test without any change here,
// named after its file.
INSTANTIATE_TEST_SUITE_P(EveryElementCard, ElementCardTest, ::testing::Range<size_t>(0, Cards().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return std::string(Cards()[info.param].file); });

// The smite companions build on Last Rites: each is taken after it.
TEST_F(ElementCardsSceneTest, SmiteCompanionsChangeWhatLastRitesDoes) {
    // A ring of 20 enemies inside Last Rites' reach; an emptied magazine smites them all.
    auto smiteRing = [this] {
        // Twenty steps of 0.31416 radians make a full circle at radius 2.2, so all stand within
        // the reach of 3.
        std::vector<engine::GameObject*> ring;
        for (int i = 0; i < 20; ++i) {
            const float a = static_cast<float>(i) * 0.31416f;
            ring.push_back(Enemy({2.2f * std::cos(a), 2.2f * std::sin(a)}));
        }
        Frames(1);
        return ring;
    };
    auto empty = [this] {
        Player::Ammo* ammo = player->ammo.get();
        // Refilled by hand instead of through a reload, so the magazine can be emptied many times
        // in a row. The frames afterwards let the smite land before anything is checked.
        ammo->amount = ammo->max();
        ammo->UseAmmo(ammo->amount);
        Frames(20);
    };
    // Fetched again in each block, because Open rebuilds the scene and the earlier pointer no
    // longer refers to a living player.
    Player::PlayerHealth* h = nullptr;
    {
        SCOPED_TRACE("Zeal: 10 more per heart");
        Open();
        Take("LastRites");
        Take("Zeal");
        h = player->GetComponent<Player::PlayerHealth>();
        h->SetHP(3);
        engine::GameObject* e = Enemy({1.5f, 0});
        Frames(1);
        empty();
        // Three hearts add 30 to the base of 12, so the loss is 42.
        EXPECT_EQ(Lost(e), 12 + 10 * 3);
    }
    {
        SCOPED_TRACE("Martyr's Vigor: a container every 40 struck, at most 3");
        Open();
        Take("LastRites");
        Take("MartyrsVigor");
        h = player->GetComponent<Player::PlayerHealth>();
        // Read after both cards are equipped, so only containers earned by smiting count as
        // growth.
        const int containers = h->maxHP();
        smiteRing();
        empty();
        EXPECT_EQ(h->maxHP(), containers) << "20 struck";
        empty();
        EXPECT_EQ(h->maxHP(), containers + 1) << "40 struck";
        // Ten emptyings in all strike 200 times, which would earn five containers without the
        // limit. The ring outlives them: ten smites of 12 cost each enemy 120 of its 1000.
        for (int i = 0; i < 8; ++i) empty();
        EXPECT_EQ(h->maxHP(), containers + 3) << "200 struck, capped";
    }
    {
        SCOPED_TRACE("Absolution: a heart every 25 struck");
        Open();
        Take("LastRites");
        Take("Absolution");
        h = player->GetComponent<Player::PlayerHealth>();
        h->SetHP(2);
        smiteRing();
        empty();
        EXPECT_EQ(h->hp(), 2) << "20 struck";
        empty();
        // The 40 struck pass the mark of 25 once and fall short of 50, so exactly one heart is
        // gained.
        EXPECT_EQ(h->hp(), 3) << "40 struck";
    }
}

}  // namespace
}  // namespace kelvane::Elements::testing
