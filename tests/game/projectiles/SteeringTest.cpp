// Finding enemies, homing and seeking, lobbed shots, and floating damage numbers.
#include <limits>
#include <set>

#include "CombatScene.h"
#include "combat/AreaProjectile.h"
#include "combat/DamagePopupSpawner.h"
#include "combat/EnemyAreaProjectile.h"
#include "combat/EnemyFinder.h"
#include "combat/HomingProjectile.h"
#include "combat/SeekEnemy.h"
#include "combat/WorldTextPopup.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/WorldText.h"

namespace kelvane::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Each test builds a small scene by hand with Enemy() and GameObject::Create, sets component
// fields directly and then moves time on itself. Calling FixedUpdate on one component gives a
// single step that can be worked out on paper, while Frame and StepFrames run the whole scene.
// Templates go into the template scene, apart from the live objects that the tests count. The
// popup tests take their numbers from the pool supplied by the base fixture.
class SteeringTest : public CombatScene {};

TEST_F(SteeringTest, TheClosestEnemyIsTheNearestActiveRegisteredOneAndTheFirstOnTies) {
    EXPECT_EQ(EnemyFinder::GetClosestEnemy({0, 0}), nullptr);
    GameObject* a = Enemy("A", {3, 0});
    GameObject* b = Enemy("B", {0, 3});  // as far as A, registered later
    GameObject* c = Enemy("C", {1, 1});
    // At distance 0.1 this one would win every search from the origin if inactive enemies were not
    // skipped.
    GameObject* unregistered = Enemy("Fresh", {0.1f, 0});
    Frame();
    unregistered->SetActive(false);  // registered on its first frame, now inactive
    EXPECT_EQ(EnemyFinder::GetClosestEnemy({0, 0}), c);
    // The second argument leaves one enemy out. Without C (distance about 1.41), A and B tie at 3
    // and the earlier registration wins.
    EXPECT_EQ(EnemyFinder::GetClosestEnemy({0, 0}, c->GetComponent<AIComponent>()), a);
    c->SetActive(false);
    EXPECT_EQ(EnemyFinder::GetClosestEnemy({0, 0}), a);
    // From B's own position B is at distance 0, which shows it was registered all along and lost
    // above only through the tie.
    EXPECT_EQ(EnemyFinder::GetClosestEnemy({0, 3}), b);
}

TEST_F(SteeringTest, ARandomEnemyLiesStrictlyInsideTheBoxAndChampionsCount) {
    GameObject* in = Enemy("In", {1, 1});
    // The second argument of GetRandomEnemy is a half size: {2, 2} around the origin reaches from
    // -2 to 2, so x = -1.5 is inside. Read as a full size it would stop at -1 and miss this one.
    GameObject* champ = Enemy("Champ", {-1.5f, 0}, 10, "EnemyChampion");
    Enemy("Edge", {2, 0});  // on the box's edge: outside
    Enemy("Far", {10, 10});
    Enemy("Asleep", {0, 0})->SetActive(false);
    // Well inside the box, so only the \"Summon\" argument can keep it out of the draw.
    Enemy("Passerby", {0, 1}, 10, "Summon");
    std::set<GameObject*> seen;
    // The draw is random, so one call proves little. With even odds, 60 draws miss one of the two
    // with a chance of about 2 in 2^60.
    for (int i = 0; i < 60; ++i) {
        GameObject* g = EnemyFinder::GetRandomEnemy({0, 0}, {2, 2});
        ASSERT_TRUE(g == in || g == champ) << (g ? g->name : "nothing");
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(EnemyFinder::GetRandomEnemy({50, 50}, {1, 1}), nullptr);
}

TEST_F(SteeringTest, HomingAcceleratesTowardsItsTargetAndRetargetsWhenItGoesAway) {
    // Must exist before the missile gets its HomingProjectile, because the target is already
    // chosen by the time AddComponent returns.
    GameObject* target = Enemy("Target", {0, 10});
    GameObject* missile = GameObject::Create("Missile");
    auto* move = missile->AddComponent<MoveComponent2D>();
    auto* homing = missile->AddComponent<HomingProjectile>();
    homing->acceleration = 50;
    EXPECT_EQ(homing->_target.get(), target);  // picked when enabled
    homing->FixedUpdate();
    EXPECT_NEAR(move->vector().x, 0, 1e-5f);
    EXPECT_NEAR(move->vector().y, 1, 1e-5f);  // 50 x 0.02
    homing->FixedUpdate();
    EXPECT_NEAR(move->vector().y, 2, 1e-5f);  // no cap

    target->SetActive(false);
    GameObject* other = Enemy("Other", {-5, 0});
    homing->FixedUpdate();  // lost: picks again, no steering this step
    EXPECT_EQ(homing->_target.get(), other);
    EXPECT_NEAR(move->vector().y, 2, 1e-5f);
    homing->FixedUpdate();
    // Only the homing component is stepped, so the missile has not moved. The direction to (-5, 0)
    // is (-1, 0), and 50 x 0.02 adds 1 that way.
    EXPECT_NEAR(move->vector().x, -1, 1e-5f);
}

TEST_F(SteeringTest, SeekingChasesEnemiesNearThePlayerOrReturnsToThePlayer) {
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetPosition({0, 0, 0});
    Enemy("Far", {20, 0});
    GameObject* missile = GameObject::Create("Missile");
    missile->transform()->SetPosition({0, -4, 0});
    auto* move = missile->AddComponent<MoveComponent2D>();
    auto* seek = missile->AddComponent<SeekEnemy>();
    seek->acceleration = 100;
    seek->seekDistanceX = 5;
    seek->seekDistanceY = 5;
    Frame();
    EXPECT_EQ(seek->player.get(), player->transform());
    EXPECT_EQ(seek->_target.get(), player->transform());  // nothing in the box

    GameObject* near = Enemy("Near", {3, 0});
    // Drops the speed gained towards the player during Frame(), so the next check sees one step
    // alone.
    move->SetVector({});
    missile->transform()->SetPosition({3, 0.5f, 0});  // within 1 of the player? no: of its target
    seek->_target = near->transform();
    seek->FixedUpdate();  // arrived: picks again, but still steers along d this step
    // The target lies 0.5 straight below, yet the step adds the full 100 x 0.02 = 2: direction
    // counts, distance does not.
    EXPECT_NEAR(move->vector().y, -2, 1e-4f);
    EXPECT_EQ(seek->_target.get(), near->transform());  // the only one in the box

    // Destroyed at once rather than at the end of a frame, so the reference in _target is already
    // empty at the next call.
    engine::Object::DestroyImmediate(near);
    move->SetVector({});
    seek->FixedUpdate();  // gone: picks again, nothing else
    EXPECT_EQ(move->vector(), Vector2(0, 0));
    EXPECT_EQ(seek->_target.get(), player->transform());
}

TEST_F(SteeringTest, ALobbedShotLandsOnItsPointArcsAndAnnouncesTheLanding) {
    GameObject* shot = GameObject::Create("Spore");
    GameObject* lob = GameObject::Create("Lob");
    // The parent travels to the point while this child carries the height in its local y, so the
    // two motions can be checked apart.
    lob->transform()->SetParent(shot->transform(), false);
    auto* area = shot->AddComponent<AreaProjectile>();
    area->lobTransform = lob->transform();
    int landed = 0;
    area->onTargetReached.AddListener(engine::Delegate<>(&landed, [&landed] { ++landed; }));
    area->TargetPos({4, 2, 0}, 1.0f);
    const float roll = lob->transform()->localRotation();
    EXPECT_GE(roll, 0.0f);
    EXPECT_LE(roll, 360.0f);
    engine::Runtime::Get().StepFrames(25, 0.02f);  // half way: at the top of the arc
    // Local y, so this 2 is the height above the shot and has nothing to do with the target's y of
    // 2.
    EXPECT_NEAR(lob->transform()->localPosition().y, 2, 0.05f);
    EXPECT_NEAR(shot->transform()->position().x, 2, 0.1f);
    EXPECT_EQ(landed, 0);
    // 52 frames of 0.02 s make 1.04 s, a little past the 1 s flight so that rounding cannot leave
    // it short.
    engine::Runtime::Get().StepFrames(27, 0.02f);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_EQ(shot->transform()->position(), Vector3(4, 2, 0));
    EXPECT_NEAR(lob->transform()->localPosition().y, 0, 1e-4f);
}

TEST_F(SteeringTest, AnEnemyLobMarksTheSpotThenLeavesItsHarmThereAndGoes) {
    GameObject* marker = GameObject::Create("Marker", engine::Runtime::Get().templateScene());
    GameObject* puddle = GameObject::Create("Puddle", engine::Runtime::Get().templateScene());
    GameObject* shot = GameObject::Create("Glob");
    auto* area = shot->AddComponent<EnemyAreaProjectile>();
    area->indicatorPrefab = marker;
    area->damagePrefab = puddle;
    area->TargetPos({-3, 1, 0}, 0.5f);
    // A Ref turns empty when its object is destroyed, so it can still be tested after the landing,
    // where a raw pointer would dangle.
    engine::Ref<GameObject> shown = area->_indicator;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->transform()->position(), Vector3(-3, 1, 0));
    engine::Runtime::Get().StepFrames(30, 0.02f);
    EXPECT_FALSE(shown);  // destroyed, not pooled
    EXPECT_EQ(engine::GameObject::Find("Glob"), nullptr);
    auto all = engine::Runtime::Get().AllGameObjects();
    int puddles = 0;
    // Matches part of the name, so a copy whose name carries a suffix counts too. The template
    // must not appear in this list, or the count would be 2.
    for (GameObject* g : all)
        if (g->name.find("Puddle") != std::string::npos) {
            ++puddles;
            EXPECT_EQ(g->transform()->position(), Vector3(-3, 1, 0));
        }
    EXPECT_EQ(puddles, 1);
}

// Adds a template builder to the combat scene, so each popup test can choose the lifetime and how
// the popup ends.
class PopupTest : public CombatScene {
protected:
    // The fields are set on the template before any copy is made, so the pooled and instantiated
    // popups start out with them.
    GameObject* PopupTemplate(float lifetime, bool destroyOnStop = false) {
        GameObject* t = GameObject::Create("DamageNumber", engine::Runtime::Get().templateScene());
        t->AddComponent<engine::WorldText>();
        auto* p = t->AddComponent<WorldTextPopup>();
        p->lifetime = lifetime;
        p->destroyOnStop = destroyOnStop;
        return t;
    }
};

TEST_F(PopupTest, HurtShowsTheAbsoluteAmountNearTheEnemyAndZeroShowsNothing) {
    pool->AddObject("DamageNumber", PopupTemplate(1.0f), 3, true);
    GameObject* e = Enemy("E", {5, 5}, 20);
    auto* spawner = e->AddComponent<DamagePopupSpawner>();
    spawner->popupOpTag = "DamageNumber";
    // What the enemy template binds in content.
    e->GetComponent<Health>()->onHurt.AddListener(spawner, &DamagePopupSpawner::OnDamageTaken);
    e->GetComponent<Health>()->HPChange(-7);
    e->GetComponent<Health>()->HPChange(0);
    // The pool also holds idle spares, so only active objects count as shown. One is expected: -7
    // shows a popup, 0 adds none.
    std::vector<GameObject*> live;
    for (auto& c : pool->GetAllPooledObjects("DamageNumber"))
        if (c->activeSelf()) live.push_back(c.get());
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->GetComponent<engine::WorldText>()->text, "7");
    const Vector3 p = live[0]->transform()->position();
    EXPECT_LE(std::abs(p.x - 5), 0.5f);
    EXPECT_LE(std::abs(p.y - 5), 0.5f);
}

TEST_F(PopupTest, ThePopupSwellsDriftsTowardsItsPointAndReturnsAtTheEndOfItsLife) {
    pool->AddObject("DamageNumber", PopupTemplate(1.0f), 2, true);
    GameObject* g = pool->GetPooledObject("DamageNumber");
    // Placed before activation, because the drift point newPos is worked out from the position the
    // popup has when enabled.
    g->transform()->SetPosition({0, 0, 0});
    g->SetActive(true);
    auto* popup = g->GetComponent<WorldTextPopup>();
    const Vector3 start = g->transform()->position();
    EXPECT_NEAR(popup->newPos.y, start.y + 0.5f, 1e-5f);
    EXPECT_LE(std::abs(popup->newPos.x - start.x), 0.5f);
    EXPECT_EQ(g->transform()->localScale(), Vector3(1, 1, 1));

    engine::Runtime::Get().StepFrames(1, 0.1f);
    // The swell lasts 30 % of the lifetime, here 0.3 s, so one 0.1 s frame adds a third: scale
    // 1.333.
    EXPECT_NEAR(g->transform()->localScale().x, 1 + 0.1f / 0.3f, 1e-4f);
    // At most dt x (1 - t/life) x 0.5 nearer.
    const float moved = (g->transform()->position() - start).magnitude();
    // 0.1 x 0.9 x 0.5 = 0.045. The point is at least 0.5 away, so the step and not the remaining
    // distance decides.
    EXPECT_NEAR(moved, std::min(0.1f * 0.9f * 0.5f, (popup->newPos - start).magnitude()), 1e-4f);
    engine::Runtime::Get().StepFrames(3, 0.1f);  // past 30 % of the lifetime: the swell stops
    const float held = g->transform()->localScale().x;
    engine::Runtime::Get().StepFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(g->transform()->localScale().x, held);
    // Brings the total to ten frames of 0.1 s, the full 1 s lifetime.
    engine::Runtime::Get().StepFrames(5, 0.1f);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(g->transform()->parent(), poolObject->transform());
}

TEST_F(PopupTest, APopupThatDestroysOnStopIsGone) {
    GameObject* g = engine::Instantiate(PopupTemplate(0.2f, true));
    engine::Ref<GameObject> ref = g;
    // 0.3 s in all, past the 0.2 s lifetime.
    engine::Runtime::Get().StepFrames(3, 0.1f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace kelvane::testing
