// What the fight tells the player, in the battle as authored: a hurt or a dodge is
// heard once and seen on the survivor's body, a hurt and an explosion shake the camera
// unless shake is switched off, and the reload bar follows the reload.
#include <gtest/gtest.h>

#include <string>

#include "combat/pools/ObjectPooler.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "frontend/audio/PlaySoundEffect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/FeedbackOptions.h"
#include "combat/ExplosiveProjectile.h"
#include "game/CountedSound.h"
#include "testkit/game/BattleTest.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "player/PlayerFlasher.h"
#include "player/PlayerHealth.h"
#include "player/ReloadState.h"
#include "stats/StatsHolder.h"

namespace kelvane::testing {
namespace {

using engine::GameObject;
using Player::PlayerController;
using Player::PlayerHealth;

class FightFeedbackTest : public testkit::FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        if (HasFatalFailure()) return;
        player = PlayerController::Instance.get();
        ASSERT_NE(player, nullptr);
        health = player->GetComponent<PlayerHealth>();
        ASSERT_NE(health, nullptr);
        body = player->playerSprite.get();
        ASSERT_NE(body, nullptr);
        engine::CameraShake::StopAll();
    }

    // Puts a counted stand-in for the authored effect at path into every player component
    // that plays it, so the test hears exactly the plays the player's wiring makes.
    void Listen(const std::string& path, CountedSound& stand) {
        SoundEffectSO* authored = engine::AssetDatabase::Load<SoundEffectSO>(path);
        ASSERT_NE(authored, nullptr);
        int wired = 0;
        for (PlaySoundEffect* s : player->gameObject()->GetComponentsInChildren<PlaySoundEffect>(true))
            if (s->soundFX == authored) {
                s->soundFX = &stand.effect;
                ++wired;
            }
        ASSERT_EQ(wired, 1) << path << " is played by one component of the player";
    }
    // A monster touching the player, through the same path a collision takes.
    void Touch() {
        GameObject* bat = GameObject::Create("bat");
        bat->tag = "Enemy";
        health->Contact(bat);
    }

    PlayerController* player = nullptr;
    PlayerHealth* health = nullptr;
    engine::SpriteRenderer* body = nullptr;
};

TEST_F(FightFeedbackTest, AHurtIsHeardOnceBlinksTheBodyUntilHitsCanLandAgainAndShakesTheCamera) {
    CountedSound hurt("hurt"), dodge("dodge");
    Listen("data/sfx/PlayerHurt.json", hurt);
    Listen("data/sfx/Dodge.json", dodge);
    engine::Material* normal = body->material;
    const int hearts = health->hp();

    Touch();
    EXPECT_EQ(health->hp(), hearts - 1);
    EXPECT_EQ(hurt.heard(), 1);
    EXPECT_EQ(dodge.heard(), 0);
    EXPECT_GE(engine::CameraShake::activeCount(), 1) << "the hurt shakes the camera";
    Step(1);
    EXPECT_EQ(body->material, engine::AssetDatabase::Load<engine::Material>("sprites/materials/FlashWhite.json"));

    // A touch during the grace after the hit does nothing, and is not heard.
    Touch();
    EXPECT_EQ(health->hp(), hearts - 1);
    EXPECT_EQ(hurt.heard(), 1);

    // The body keeps blinking through the grace: white again in its second half.
    bool blinkedLate = false;
    for (int i = 0; i < 25; ++i) {
        Step(1);
        if (i >= 12) blinkedLate |= body->material != normal;
    }
    EXPECT_TRUE(blinkedLate);
    Step(30);  // past the second of grace
    EXPECT_FALSE(health->isInvincible.value());
    EXPECT_EQ(body->material, normal) << "the blinking ends with the grace";
    EXPECT_FALSE(player->GetComponent<Player::PlayerFlasher>()->isFlashing.value());
}

TEST_F(FightFeedbackTest, ADodgeIsHeardOnceAndBlinksPaleBlueWithoutCostingAHeart) {
    CountedSound hurt("hurt"), dodge("dodge");
    Listen("data/sfx/PlayerHurt.json", hurt);
    Listen("data/sfx/Dodge.json", dodge);
    // A certain dodge: the whole chance under a cap raised to 100 %.
    (*player->stats)[StatType::Dodge].AddFlatBonus(1);
    (*player->stats)[StatType::DodgeCapMod].AddFlatBonus(40);
    const int hearts = health->hp();

    Touch();
    EXPECT_EQ(health->hp(), hearts);
    EXPECT_EQ(dodge.heard(), 1);
    EXPECT_EQ(hurt.heard(), 0);
    EXPECT_EQ(engine::CameraShake::activeCount(), 0) << "a dodge is no hit";
    Step(1);
    EXPECT_EQ(body->material, engine::AssetDatabase::Load<engine::Material>("sprites/materials/FlashDodge.json"));
    Step(15);
    EXPECT_NE(body->material, engine::AssetDatabase::Load<engine::Material>("sprites/materials/FlashDodge.json"));
}

TEST_F(FightFeedbackTest, TheReloadBarShowsWhileReloadingAndFillsWithTheReload) {
    engine::Slider* bar = player->reloadBar.get();
    ASSERT_NE(bar, nullptr) << "the battle gives the player a reload bar";
    GameObject* shown = bar->transform()->parent()->gameObject();
    ASSERT_FALSE(shown->activeInHierarchy());
    Player::Ammo* ammo = player->ammo.get();
    const float duration = player->gun->reloadDuration();
    ASSERT_GT(duration, 0.2f);

    ammo->UseAmmo(ammo->amount);  // the empty magazine starts the reload
    for (int i = 0; i < 5 && !shown->activeInHierarchy(); ++i) Step(1);
    ASSERT_TRUE(shown->activeInHierarchy());
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
    float previous = bar->value;
    EXPECT_LT(previous, 0.1f);
    const int frames = static_cast<int>(duration / 0.02f);
    for (int i = 1; i < frames - 1; ++i) {
        Step(1);
        EXPECT_GT(bar->value, previous) << "frame " << i;
        EXPECT_NEAR(bar->value, i * 0.02f / duration, 0.02f / duration + 1e-3f) << "frame " << i;
        previous = bar->value;
    }
    Step(3);
    EXPECT_FALSE(shown->activeInHierarchy()) << "hidden once the magazine is full";
    EXPECT_EQ(ammo->amount, ammo->max());
}

TEST_F(FightFeedbackTest, AnExplosionIsHeardAndShakesTheCameraOnlyWhileShakeIsOn) {
    GameObject* tpl = engine::AssetDatabase::LoadTemplate("templates/projectiles/Rocket.json");
    ASSERT_NE(tpl, nullptr);
    CountedSound boom("boom");
    for (const bool shake : {true, false}) {
        SCOPED_TRACE(shake ? "shake on" : "shake off");
        engine::Preferences::SetInt(FeedbackOptions::CameraShakeKey, shake ? 1 : 0);
        FeedbackOptions::Apply();
        GameObject* rocket = engine::Instantiate(tpl, player->transform()->position() + engine::Vector3{3, 0, 0}, 0);
        rocket->GetComponent<ExplosiveProjectile>()->soundFX = &boom.effect;
        Step(1);  // its first frame readies the explosion
        const int heard = boom.heard();
        rocket->SetActive(false);  // where a rocket ends, it bursts
        EXPECT_EQ(boom.heard(), heard + 1);
        EXPECT_EQ(engine::CameraShake::activeCount(), shake ? 1 : 0);
        engine::CameraShake::StopAll();
    }
    engine::Preferences::DeleteKey(FeedbackOptions::CameraShakeKey);
}

}  // namespace
}  // namespace kelvane::testing
