// The holy shield's recharge cycle and the counted hit flash.
#include <gtest/gtest.h>

#include "core/NotificationCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "fx/FlashSprite.h"
#include "player/PlayerController.h"
#include "player/PlayerFlasher.h"
#include "player/PlayerHealth.h"
#include "player/PreventDamage.h"

namespace kelvane::Player {
namespace {

using engine::GameObject;

// Builds a player root with the hearts and the shield on two separate children, plus an enemy to
// touch them with. The shield finds the health through the shared root, and the tests follow it
// from charged to blocked, through the short invincibility and the recharge, back to charged.
class ShieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        root = GameObject::Create("player");
        root->AddComponent<PlayerController>();
        GameObject* hearts = GameObject::Create("hearts");
        hearts->transform()->SetParent(root->transform());
        health = hearts->AddComponent<PlayerHealth>();
        GameObject* perks = GameObject::Create("shield");
        perks->transform()->SetParent(root->transform());
        shield = perks->AddComponent<PreventDamage>();
        shield->cooldownTime = 2.0f;
        // The listeners are added before the first frame because the shield charges in it; added
        // later, they would miss that first charge.
        shield->OnCooldownDone.AddListener(engine::Delegate<>(&key, [this] { ++charged; }));
        shield->OnDamagePrevented.AddListener(engine::Delegate<>(&key, [this] { ++blocked; }));
        enemy = GameObject::Create("enemy");
        enemy->tag = "Enemy";
        Step();
        health->SetMaxHP(5);
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }
    static void Step(int frames = 1) { engine::Runtime::Get().StepFrames(frames, 0.02f); }

    GameObject* root = nullptr;
    GameObject* enemy = nullptr;
    PlayerHealth* health = nullptr;
    PreventDamage* shield = nullptr;
    int key = 0, charged = 0, blocked = 0;
};

// SetUp never assigns playerHealth, so the shield has to find it. This first charge counts, which
// is why one full recharge brings the counter to 2.
TEST_F(ShieldTest, ChargesOnItsFirstFrame) {
    EXPECT_EQ(shield->playerHealth.get(), health);
    EXPECT_TRUE(health->isProtected);
    EXPECT_TRUE(shield->isActive());
    EXPECT_EQ(charged, 1);
}

TEST_F(ShieldTest, APreventedHitStartsTheRechargeAndHalfASecondOfInvincibility) {
    health->Contact(enemy);
    EXPECT_EQ(health->hp(), 5);
    EXPECT_FALSE(health->isProtected);
    EXPECT_EQ(blocked, 1);
    EXPECT_TRUE(health->isInvincible.value());
    Step(24);  // 0.48 s
    EXPECT_TRUE(health->isInvincible.value());
    // The shield is already spent here; the half second of invincibility is what stops this
    // contact.
    health->Contact(enemy);
    EXPECT_EQ(health->hp(), 5);
    Step(2);
    EXPECT_FALSE(health->isInvincible.value());
    EXPECT_FALSE(shield->isActive());
    health->Contact(enemy);  // unshielded now
    EXPECT_EQ(health->hp(), 4);
    // The recharge starts when the invincibility ends, about 0.5 s after the blocked hit. 51
    // frames are about half of its 2 s, and 102 frames, 2.04 s, are past it.
    Step(51);
    EXPECT_FALSE(health->isProtected);
    Step(51);  // 2 s of recharge have passed
    EXPECT_TRUE(health->isProtected);
    EXPECT_TRUE(shield->isActive());
    EXPECT_EQ(charged, 2);
    // A handle of 0 means that no recharge routine is left running.
    EXPECT_EQ(shield->_waitCooldownCoroutine, 0u);
}

TEST_F(ShieldTest, RechargeFollowsTheCooldownRateAndTheTimerCanBeAdvanced) {
    // A bonus of 1 doubles the rate, so the 2 s become 2 / (1 + 1) = 1 s.
    shield->cooldownRate.AddMultiplierBonus(1.0f);  // half the time
    EXPECT_FLOAT_EQ(shield->finalCooldown(), 1.0f);
    health->Contact(enemy);
    Step(26);  // past the 0.5 s of invincibility: recharging
    ASSERT_FALSE(shield->isActive());
    // About one frame of recharge has passed. With 0.8 s added and 8 frames, 0.16 s, the timer
    // stands near 0.98, just short of 1; three more frames take it over.
    shield->ReduceCDTimer(0.8f);
    Step(8);
    EXPECT_FALSE(health->isProtected);
    Step(3);
    EXPECT_TRUE(health->isProtected);
    const float t = shield->_timer;
    shield->ReduceCDTimer(5.0f);  // ignored while charged
    EXPECT_FLOAT_EQ(shield->_timer, t);
}

TEST_F(ShieldTest, ARechargeCutOffByDeactivationResumesAndReleasesInvincibility) {
    health->Contact(enemy);
    Step(5);
    // Five frames are 0.1 s, so the shield still holds the player invincible. It has to let go on
    // deactivation, since its routine stops with it.
    shield->gameObject()->SetActive(false);
    EXPECT_FALSE(health->isInvincible.value());
    shield->gameObject()->SetActive(true);
    // 2.2 s are enough for a 2 s recharge counted from the return, but not for another half second
    // of invincibility in front of it.
    Step(110);
    EXPECT_TRUE(health->isProtected);
    EXPECT_EQ(charged, 2);
}

// Puts a PlayerFlasher and the FlashSprite it drives on one sprite, and judges both by the
// material the renderer carries. A flash lasts 0.1 s, five frames, unless a test changes it.
class FlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        GameObject* go = GameObject::Create("sprite");
        renderer = go->AddComponent<engine::SpriteRenderer>();
        flash = go->AddComponent<FlashSprite>();
        flash->duration = 0.1f;
        flasher = go->AddComponent<PlayerFlasher>();
        flasher->flasher = flash;
        Step();
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }
    static void Step(int frames = 1) { engine::Runtime::Get().StepFrames(frames, 0.02f); }
    bool White() const { return renderer->material == engine::Material::FlashWhite(); }
    // Flashes begun within the next two seconds: 3 or 4 while the 0.5 s loop runs.
    int FlashesInTwoSeconds() {
        // Counts changes from normal to white. Starting from the current state leaves out a flash
        // already under way when the count begins.
        int starts = 0;
        bool was = White();
        for (int i = 0; i < 100; ++i) {
            Step();
            if (White() && !was) ++starts;
            was = White();
        }
        return starts;
    }

    engine::SpriteRenderer* renderer = nullptr;
    FlashSprite* flash = nullptr;
    PlayerFlasher* flasher = nullptr;
};

TEST_F(FlashTest, FlashesEveryHalfSecondUntilEveryHolderStops) {
    flasher->Flash();
    EXPECT_TRUE(White());
    // Calls are counted: two calls to Flash need two to StopFlash, so the first stop below leaves
    // the loop running.
    flasher->Flash();  // nested
    int n = FlashesInTwoSeconds();
    EXPECT_TRUE(n == 3 || n == 4) << n;
    flasher->StopFlash();
    n = FlashesInTwoSeconds();
    EXPECT_TRUE(n == 3 || n == 4) << n;
    flasher->StopFlash();
    // 0.2 s is longer than one flash, so one caught in the middle has ended before the material is
    // checked.
    Step(10);
    EXPECT_FALSE(White());
    EXPECT_EQ(FlashesInTwoSeconds(), 0);
    flasher->Flash();  // a new holder starts a new loop
    EXPECT_TRUE(White());
}

TEST_F(FlashTest, AFlashRestoresTheOriginalMaterialAfterItsRepeats) {
    flash->numRepeats = 2;
    flash->duration = 0.2f;  // flash, normal, flash, normal: edges near frames 10, 20, 30, 40
    flash->Flash();
    // The checks fall at frames 5, 15, 25 and 35, in the middle of the four 10-frame phases, where
    // a frame of drift does not matter. Frame 45 is past the end, and the routine handle is back
    // to 0.
    Step(5);
    EXPECT_TRUE(White());
    Step(10);
    EXPECT_FALSE(White());
    Step(10);
    EXPECT_TRUE(White());
    Step(10);
    EXPECT_FALSE(White());
    Step(10);
    EXPECT_EQ(flash->flashRoutine, 0u);
}

}  // namespace
}  // namespace kelvane::Player
