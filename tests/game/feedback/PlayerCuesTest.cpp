// The small cues around the survivor, in the battle as authored: the red edge of low
// health, the sparkle of a heal and the splash of a hurt, what a reload kicks out,
// footprints, the dust and thud of monsters shoving into the body, a bobbing soul heart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "combat/pools/ObjectPooler.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/Canvas.h"
#include "enemies/ai/AIComponent.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/Relays.h"
#include "game/CountedSound.h"
#include "player/Ammo.h"
#include "player/PlayerController.h"
#include "player/PlayerEventRelays.h"
#include "player/PlayerHealth.h"
#include "testkit/game/BattleTest.h"

namespace kelvane::testing {
namespace {

using engine::GameObject;
using Player::PlayerController;
using Player::PlayerHealth;

// The tests read the cues straight off the running battle: objects carried by the player are found
// by name and checked for being active, and pooled ones are counted.
class PlayerCuesTest : public testkit::FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the player is used.
        if (HasFatalFailure()) return;
        player = PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
        health = player->GetComponent<PlayerHealth>();
        // The collision test compares the number of active shakes with zero, so shakes already
        // running are ended first.
        engine::CameraShake::StopAll();
    }
    // Searches inactive children too, because a cue object is switched off until its cue plays.
    // The first match wins; no match gives null, which the callers assert against.
    GameObject* Carried(const std::string& name) const {
        for (engine::Transform* t : player->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    // A pool also holds objects waiting for reuse, so only those active in the hierarchy are
    // counted.
    static int Live(const std::string& poolTag) {
        int n = 0;
        for (auto& go : ObjectPooler::SharedInstance->GetAllPooledObjects(poolTag)) n += go->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // A monster from a shipped template, standing still at offset from the player.
    GameObject* Monster(const std::string& path, engine::Vector2 offset) {
        GameObject* t = engine::AssetDatabase::LoadTemplate(path);
        // ASSERT needs a function that returns void, and this one returns the monster.
        EXPECT_NE(t, nullptr) << path;
        const engine::Vector3 p = player->transform()->position();
        GameObject* m = engine::Instantiate(t, engine::Vector3{p.x + offset.x, p.y + offset.y, 0}, 0);
        // The soul heart is made through this helper as well, so the AI is optional here. Zero
        // speed keeps a monster at its offset.
        if (auto* ai = m->GetComponent<AIComponent>()) ai->maxMoveSpeed = 0;
        return m;
    }

    PlayerController* player = nullptr;
    PlayerHealth* health = nullptr;
};

TEST_F(PlayerCuesTest, TheRedEdgeShowsBelowHalfHealthAndGoesAtHalfOrAbove) {
    GameObject* edge = nullptr;
    // The edge belongs to a canvas and is hidden at full hearts, so the search has to include
    // inactive objects.
    for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>(true))
        if (c->gameObject()->name == "Danger Edge") edge = c->gameObject();
    ASSERT_NE(edge, nullptr);
    // The hearts used below rest on this maximum: half of 5 is 2.5, so 2 falls below it and 3
    // above.
    ASSERT_EQ(health->maxHP(), 5);
    EXPECT_FALSE(edge->activeSelf()) << "full hearts";
    health->SetHP(2);
    Step(1);
    EXPECT_TRUE(edge->activeSelf()) << "2 of 5";
    health->SetHP(3);
    Step(1);
    EXPECT_FALSE(edge->activeSelf()) << "3 of 5";
    // At exactly half the edge stays off: below half shows it, half or more hides it.
    health->SetMaxHP(6);
    // Dropping to 2 first brings the edge back, so the next check sees it being switched off at 3
    // and not merely staying off.
    health->SetHP(2);
    Step(1);
    ASSERT_TRUE(edge->activeSelf());
    health->SetHP(3);
    Step(1);
    EXPECT_FALSE(edge->activeSelf()) << "3 of 6";
}

TEST_F(PlayerCuesTest, AHealSparklesAHurtSplashesAndEachGoesAgain) {
    GameObject* glow = Carried("HealGlow");
    GameObject* splash = Carried("HurtSplash");
    ASSERT_TRUE(glow && splash);
    GameObject* bat = GameObject::Create("bat");
    bat->tag = "Enemy";
    health->Contact(bat);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    // A frame is 0.02 s, so the splash has 0.3 s to end; the glow below gets 25 frames, or 0.5 s.
    Step(15);
    EXPECT_FALSE(splash->activeSelf()) << "the splash is brief";
    // The touch cost a heart, so this heal has one to give back.
    health->Heal(1);
    EXPECT_TRUE(glow->activeSelf());
    Step(25);
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(PlayerCuesTest, AReloadKicksCasingsOutAlongTheAimAndSeatsTheMagazineWithAClick) {
    GameObject* glint = Carried("ReadyGlint");
    GameObject* casings = Carried("Casings");
    GameObject* ring = Carried("SeatRing");
    GameObject* aim = Carried("Aim");
    ASSERT_TRUE(glint && casings && ring && aim);
    CountedSound click("click");
    auto* seat = player->GetComponentInChildren<Player::SetGOActiveOnReload>(true);
    ASSERT_NE(seat, nullptr);
    // Checked before the swap below, which would otherwise hide a wrongly wired sound.
    ASSERT_EQ(seat->sfx, engine::AssetDatabase::Load<SoundEffectSO>("data/sfx/MagazineSeat.json"));
    seat->sfx = &click.effect;

    // Turned before the reload, and to an angle other than zero, so casings that ignore the aim
    // fail the comparison.
    aim->transform()->SetRotation(37.0f);
    Player::Ammo* ammo = player->ammo.get();
    ammo->UseAmmo(ammo->amount);
    // No frame is stepped between this call and the checks, so the cues must start within the
    // reload itself.
    ammo->Reload();
    EXPECT_TRUE(glint->activeSelf());
    EXPECT_TRUE(ring->activeSelf());
    ASSERT_TRUE(casings->activeSelf());
    EXPECT_FLOAT_EQ(casings->transform()->rotation(), aim->transform()->rotation()) << "kicked out along the aim";
    EXPECT_EQ(click.heard(), 1);
    Step(25);
    EXPECT_FALSE(glint->activeSelf() || ring->activeSelf() || casings->activeSelf()) << "all brief";
}

TEST_F(PlayerCuesTest, FootprintsAreLeftAlongTheWalkAndFade) {
    // Positions are kept in rounded tenths, so prints in nearly the same spot count once: x = 1.23
    // is stored as 12.
    std::set<std::pair<int, int>> prints;
    engine::Transform* t = player->transform();
    for (int i = 0; i < 60; ++i) {  // 1.2 s walking right
        // 0.06 a frame is 3 units a second, or 3.6 units over the whole walk.
        t->SetPosition(t->position() + engine::Vector3{0.06f, 0, 0});
        Step(1);
    }
    for (auto& go : ObjectPooler::SharedInstance->GetAllPooledObjects("Footprint"))
        if (go->activeInHierarchy())
            prints.insert({static_cast<int>(std::lround(go->transform()->position().x * 10)),
                           static_cast<int>(std::lround(go->transform()->position().y * 10))});
    EXPECT_GE(prints.size(), 3u) << "a trail of prints, not one spot";
    EXPECT_LE(Live("Footprint"), 5) << "each fades after a second or so";
}

TEST_F(PlayerCuesTest, MonstersShovingIntoTheBodyRaiseDustAndABossLandsWithAThudAndAShake) {
    CountedSound thud("thud");
    auto* bump = player->GetComponent<PlaySFXOnCollision>();
    ASSERT_NE(bump, nullptr);
    bump->soundFX = &thud.effect;
    // With no puff live beforehand, those counted later come from the monsters placed here.
    ASSERT_EQ(Live("BumpPuff"), 0);
    health->isInvincible.Flip();  // so no hurt shakes the camera: only the slam may

    Monster("templates/ChaserEnemy.json", {0.3f, 0});
    Step(2);
    EXPECT_GE(Live("BumpPuff"), 1) << "dust where the bat shoved in";
    EXPECT_EQ(thud.heard(), 0) << "a bat is no champion";
    EXPECT_EQ(engine::CameraShake::activeCount(), 0);

    Monster("templates/enemies/Boss.json", {-0.5f, 0});
    Step(2);
    // The bat is still beside the player, so a count of exactly one also shows that it added no
    // thud of its own.
    EXPECT_EQ(thud.heard(), 1);
    EXPECT_GE(engine::CameraShake::activeCount(), 1);
}

TEST_F(PlayerCuesTest, ASoulHeartBobsWhileItBeats) {
    GameObject* heart = Monster("templates/pickups/SoulHeart.json", {4, 4});
    // The bob is measured on the child's local position, which leaves out where the heart itself
    // stands.
    engine::Transform* sprite = heart->transform()->Find("Sprite");
    ASSERT_NE(sprite, nullptr);
    // Starting values far outside the range make the first sample replace both.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 150; ++i) {  // past one rise and fall
        Step(1);
        low = std::min(low, sprite->localPosition().y);
        high = std::max(high, sprite->localPosition().y);
    }
    // The difference is the full travel from lowest to highest point, accepted between 0.06 and
    // 0.10.
    EXPECT_NEAR(high - low, 0.08f, 0.02f);
}

}  // namespace
}  // namespace kelvane::testing
