// The characters' passives in the battle scene, chosen through the loadout and played
// with the player's own keys: the shadow-clone dash, the ammunition spray, the deer
// form and the free reroll.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/HarmfulOnContact.h"
#include "combat/Health.h"
#include "combat/Knockback.h"
#include "core/PauseController.h"
#include "core/run/GameController.h"
#include "core/run/PowerupMenuState.h"
#include "enemies/BossSpawner.h"
#include "enemies/HordeSpawner.h"
#include "enemies/Spawner.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "fx/SpriteTrail.h"
#include "game/MenuHands.h"
#include "meta/CharacterData.h"
#include "perks/actions/CharacterActions.h"
#include "meta/Loadout.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "player/ShootingCursor.h"
#include "player/passives/DasherSpecial.h"
#include "player/passives/SkillPassive.h"
#include "powerups/PlayerPerks.h"
#include "powerups/Powerup.h"
#include "powerups/PowerupGenerator.h"
#include "stats/StatsHolder.h"
#include "testkit/game/BattleTest.h"
#include "CharacterBattle.h"

namespace kelvane::Player::testing {
namespace {

using engine::GameObject;
using PassivesTest = CharacterBattle;


// A skill pressed during its cooldown or while the game is paused does nothing and
// leaves the cooldown as it runs.
TEST_F(PassivesTest, ASkillDuringItsCooldownOrThePauseDoesNothing) {
    StartAs("Scout");
    auto* dash = player->GetComponentInChildren<ShadowClonePassive>(true);
    ASSERT_NE(dash, nullptr);
    int uses = 0;
    engine::Subscription counted = dash->onUse.Subscribe([&] { ++uses; });

    Skill();
    Frames(2);
    ASSERT_EQ(uses, 1) << "the key performs the skill";
    const float left = dash->_timer;
    EXPECT_NEAR(left, dash->cooldown, 3 * kDt);
    Frames(30);
    Skill();
    Frames(2);
    EXPECT_EQ(uses, 1) << "pressed during the cooldown";
    EXPECT_NEAR(dash->_timer, left - 32 * kDt, 2 * kDt) << "the cooldown is not restarted";

    ASSERT_TRUE(WaitFor([&] { return dash->_timer <= 0; }, dash->cooldown + 1));
    PauseController::SharedInstance->Pause();
    Skill();
    Frames(2);
    EXPECT_EQ(uses, 1) << "pressed while paused";
    EXPECT_LE(dash->_timer, 0.0f);
    PauseController::SharedInstance->UnPause();
    Frames(2);
    Skill();
    Frames(2);
    EXPECT_EQ(uses, 2) << "after the pause the skill works again";
}

// The dash: fast, no shooting, invincible; the boost ends after dashDuration and the
// invincibility 0.3 s later. The clone stays where the dash began; the scout's magazine
// comes back full.
TEST_F(PassivesTest, TheDashIsInvincibleUntilShortlyAfterItsEnd) {
    StartAs("Scout");
    auto* dash = player->GetComponentInChildren<ShadowClonePassive>(true);
    ASSERT_NE(dash, nullptr);
    ASSERT_GT(dash->dashSpeedMulti, 1.0f);
    const float speed = player->movementSpeed;
    player->ammo->UseAmmo(3);
    const int full = player->ammo->max();
    ASSERT_LT(player->ammo->amount, full);
    const int invincibleBefore = health->isInvincible.GetFlipAmount();
    const int noActionBefore = player->disableAction.GetFlipAmount();
    engine::InputSystem::Get().script().Press("<Keyboard>/d");
    const engine::Vector3 start = player->transform()->position();

    Skill();
    float t = 0;
    while (dash->_timer <= 0 && t < 1) t += Step();
    ASSERT_GT(dash->_timer, 0) << "the dash never started";
    t = 0;  // the dash began this frame
    EXPECT_EQ(health->isInvincible.GetFlipAmount(), invincibleBefore + 1);
    EXPECT_EQ(player->disableAction.GetFlipAmount(), noActionBefore + 1);
    EXPECT_FLOAT_EQ(player->movementSpeed, speed * dash->dashSpeedMulti);
    EXPECT_EQ(player->ammo->amount, full) << "the scout reloads on the dash";
    ASSERT_TRUE(dash->shadowClone);
    EXPECT_TRUE(dash->shadowClone->activeSelf());
    EXPECT_NEAR(dash->shadowClone->transform()->position().x, start.x, 0.3f) << "the clone is left where the dash began";
    ASSERT_TRUE(dash->spriteTrail);
    EXPECT_TRUE(dash->spriteTrail->mbEnabled.value());

    while (t < dash->dashDuration - kDt) t += Step();
    EXPECT_FLOAT_EQ(player->movementSpeed, speed * dash->dashSpeedMulti) << "still dashing at " << t;
    while (t < dash->dashDuration + kDt) t += Step();
    EXPECT_FLOAT_EQ(player->movementSpeed, speed) << "the boost is over at " << t;
    EXPECT_EQ(player->disableAction.GetFlipAmount(), noActionBefore);
    EXPECT_FALSE(dash->spriteTrail->mbEnabled.value());
    EXPECT_EQ(health->isInvincible.GetFlipAmount(), invincibleBefore + 1) << "still invincible just after the boost";
    while (t < dash->dashDuration + ShadowClonePassive::kInvincibleAfter - kDt) t += Step();
    EXPECT_EQ(health->isInvincible.GetFlipAmount(), invincibleBefore + 1) << "at " << t;
    while (t < dash->dashDuration + ShadowClonePassive::kInvincibleAfter + kDt) t += Step();
    EXPECT_EQ(health->isInvincible.GetFlipAmount(), invincibleBefore) << "invincibility ends 0.3 s after the boost";
    EXPECT_GT(player->transform()->position().x - start.x, 0.5f) << "the dash carried the player";
    engine::InputSystem::Get().script().Release("<Keyboard>/d");
}

// The shade's shadow cuts: its harm is twice the gun's damage, and an enemy standing
// in it loses that much.
TEST_F(PassivesTest, TheShadesShadowHarmsWithTwiceTheGunsDamage) {
    StartAs("Shade");
    auto* dash = player->GetComponentInChildren<ShadowClonePassive>(true);
    auto* cut = player->GetComponentInChildren<DamageOnShadowCloneDash>(true);
    ASSERT_TRUE(dash && cut && cut->harm);
    (*player->stats)[StatType::BulletDamage].AddMultiplierBonus(0.5f);
    const int expected = static_cast<int>(std::floor(cut->damageMultiplier * player->gun->damage()));
    ASSERT_GT(expected, 0);
    GameObject* dummy = engine::Instantiate(engine::AssetDatabase::LoadTemplate("templates/DummyEnemy.json"));
    ASSERT_NE(dummy, nullptr);
    auto* dummyHealth = dummy->GetComponent<Health>();
    dummy->transform()->SetPosition(player->transform()->position() + engine::Vector3{0, 3, 0});
    Frames(2);
    // The dash starts beside the dummy, so the shadow appears on it.
    player->SetPosition(dummy->transform()->position() + engine::Vector3{0.3f, 0, 0});
    const int hpBefore = dummyHealth->HP;
    Skill();
    Frames(6);
    EXPECT_EQ(cut->harm->damageAmount, expected);
    EXPECT_EQ(hpBefore - dummyHealth->HP, expected) << "the dummy took the shadow's cut once";
}

// The spray fires the magazine empty, one random shot per round, spaced by the gun's
// cooldown times shotCDMultiplier; the player cannot shoot meanwhile and the gun is hidden.
TEST_F(PassivesTest, TheSprayEmptiesExactlyTheMagazine) {
    StartAs("Emberwitch");
    auto* spray = player->GetComponentInChildren<DumpAmmoPassive>(true);
    ASSERT_NE(spray, nullptr);
    Gun* gun = player->gun.get();
    const int rounds = player->ammo->amount;
    ASSERT_GT(rounds, 2);
    std::vector<float> shotsAt;
    float t = 0;
    engine::Subscription shots = gun->OnShoot.Subscribe([&] { shotsAt.push_back(t); });

    Skill();
    while (!spray->_isSpraying && t < 1) t += Step();
    ASSERT_TRUE(spray->_isSpraying);
    EXPECT_TRUE(player->disableAction.value());
    EXPECT_TRUE(player->disableAnimation.value());
    ASSERT_TRUE(gun->gunObj);
    const auto gunLook = gun->gunObj->GetComponentsInChildren<engine::SpriteRenderer>(true);
    ASSERT_FALSE(gunLook.empty());
    for (engine::SpriteRenderer* r : gunLook) EXPECT_FALSE(r->enabled()) << "the gun is put away";
    while (spray->_isSpraying && t < 30) t += Step();
    ASSERT_FALSE(spray->_isSpraying) << "the spray never ended";
    EXPECT_EQ(static_cast<int>(shotsAt.size()), rounds * static_cast<int>(gun->shooters.size()));
    EXPECT_EQ(player->ammo->amount, 0) << "exactly the magazine";
    const float gap = gun->shotCooldown() * spray->shotCDMultiplier;
    for (size_t i = 1; i < shotsAt.size(); ++i) EXPECT_NEAR(shotsAt[i] - shotsAt[i - 1], gap, kDt + 1e-4f) << i;
    Frames(2);
    EXPECT_FALSE(player->disableAnimation.value());
    for (engine::SpriteRenderer* r : gunLook) EXPECT_TRUE(r->enabled()) << "the gun is back";

    // An empty magazine has nothing to spray.
    spray->_timer = 0;
    player->ammo->amount = 0;
    Skill();
    Frames(3);
    EXPECT_FALSE(spray->_isSpraying);
}

// The emberwitch's card quickens the spray: each take divides the spacing by 1.25.
TEST_F(PassivesTest, WildfireHandsDividesTheSpraySpacingOnEachTake) {
    StartAs("Emberwitch");
    auto* spray = player->GetComponentInChildren<DumpAmmoPassive>(true);
    ASSERT_NE(spray, nullptr);
    const float before = spray->shotCDMultiplier;
    auto* card = engine::AssetDatabase::Load<PowerupSystem::Powerup>("data/powerups/characters/WildfireHands.json");
    ASSERT_NE(card, nullptr);
    player->playerPerks->Equip(card);
    player->playerPerks->Equip(card);
    Frames(2);
    EXPECT_NEAR(spray->shotCDMultiplier, before / 1.25f / 1.25f, 1e-5f);
}

// The spray's card on a character with no spray, or aimed at something that is not the
// player, warns and touches nothing: not the player's own spray, not another skill.
TEST_F(PassivesTest, TheSprayCardWithNoSprayWarnsAndChangesNothing) {
    struct Case {
        const char* character;
        bool aimAtThePlayer;
    };
    for (const Case c : {Case{"Scout", true}, Case{"Emberwitch", false}}) {
        SCOPED_TRACE(c.character);
        Restart();
        StartAs(c.character);
        if (HasFatalFailure()) return;
        auto* spray = player->GetComponentInChildren<DumpAmmoPassive>(true);
        auto* dash = player->GetComponentInChildren<ShadowClonePassive>(true);
        const float spacing = spray ? spray->shotCDMultiplier : 0;
        const float dashSpeed = dash ? dash->dashSpeedMulti : 0;
        const float dashCooldown = dash ? dash->cooldown : 0;
        GameObject* elsewhere = GameObject::Create("Not The Player");

        PerkSystem::Actions::DevuSpecialCDR quicken;
        quicken.shotCDR = 0.25f;
        engine::LogCapture log;
        quicken.Activate(c.aimAtThePlayer ? player->gameObject() : elsewhere);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Devu's special not found."));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        if (spray) {
            EXPECT_EQ(spray->shotCDMultiplier, spacing) << "the player's own spray is left alone";
        }
        if (dash) {
            EXPECT_EQ(dash->dashSpeedMulti, dashSpeed);
            EXPECT_EQ(dash->cooldown, dashCooldown);
        }
        EXPECT_EQ(elsewhere->GetComponentInChildren<DumpAmmoPassive>(true), nullptr);
        EXPECT_EQ(player->GetComponentInChildren<DumpAmmoPassive>(true), spray) << "no spray is made";
    }

    // Taken as a card by a character without the spray, it warns the same way.
    Restart();
    StartAs("Scout");
    if (HasFatalFailure()) return;
    auto* card = engine::AssetDatabase::Load<PowerupSystem::Powerup>("data/powerups/characters/WildfireHands.json");
    ASSERT_NE(card, nullptr);
    engine::LogCapture log;
    player->playerPerks->Equip(card);
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Devu's special not found."));
}

// The scout's Blink Step: each reload moves her half of the way to the aiming cursor
// (with no enemy about, the cursor rests on the world origin).
TEST_F(PassivesTest, BlinkStepMovesHalfwayToTheCursorOnEachReload) {
    StartAs("Scout");
    auto* card = engine::AssetDatabase::Load<PowerupSystem::Powerup>("data/powerups/characters/BlinkStep.json");
    ASSERT_NE(card, nullptr);
    player->playerPerks->Equip(card);
    Frames(2);
    ASSERT_TRUE(player->SC);
    player->SetPosition({4, 2, 0});
    Frames(2);
    const engine::Vector3 cursor = player->SC->WorldPoint();
    const engine::Vector3 from = player->transform()->position();
    player->ammo->UseAmmo(2);
    Tap("<Keyboard>/r");
    ASSERT_TRUE(WaitFor([&] { return player->ammo->fullOnAmmo(); }, 5));
    const engine::Vector3 at = player->transform()->position();
    EXPECT_NEAR(at.x, from.x + (cursor.x - from.x) * 0.5f, 0.05f);
    EXPECT_NEAR(at.y, from.y + (cursor.y - from.y) * 0.5f, 0.05f);
    EXPECT_GT((at - from).magnitude(), 1.0f) << "she moved";
}

// The deer form with its defaults: after 10 s of play, for 10.2 s of game time (0.2 s
// of entry, 8 s, 2 s of warning), again 10 s after it ended; invincible until 0.5 s after.
TEST_F(PassivesTest, TheDeerFormComesEveryTenSecondsAndLastsTenPointTwo) {
    StartAs("Hartkin");
    auto* deer = player->GetComponentInChildren<DasherSpecial>(true);
    ASSERT_NE(deer, nullptr);
    ASSERT_FLOAT_EQ(deer->timeToActivate, 10);
    ASSERT_FLOAT_EQ(deer->baseDuration, 10);
    ASSERT_FLOAT_EQ(deer->warningDuration, 2);
    const float start0 = deer->_transformTimer;
    float t = 0;
    auto until = [&](bool transformed, float limit) {
        while (deer->_isTransformed != transformed && t < limit) t += Step();
        return t;
    };
    const float began = until(true, 30);
    ASSERT_TRUE(deer->_isTransformed);
    EXPECT_NEAR(began + start0, 10.0f, 2 * kDt) << "the first form starts after 10 s of play";
    EXPECT_TRUE(health->isInvincible.value());
    EXPECT_TRUE(player->disableMove.value());
    EXPECT_TRUE(player->disableAction.value());
    ASSERT_TRUE(deer->hitbox);
    EXPECT_TRUE(deer->hitbox->gameObject()->activeInHierarchy());
    ASSERT_TRUE(player->gun->gunObj);
    for (engine::SpriteRenderer* r : player->gun->gunObj->GetComponentsInChildren<engine::SpriteRenderer>(true))
        EXPECT_FALSE(r->enabled()) << "no gun on the deer";
    const float ended = until(false, 60);
    ASSERT_FALSE(deer->_isTransformed);
    EXPECT_NEAR(ended - began, 10.2f, 3 * kDt) << "the form lasts 10.2 s of game time";
    EXPECT_FALSE(deer->hitbox->gameObject()->activeInHierarchy());
    EXPECT_FALSE(player->disableMove.value());
    EXPECT_TRUE(health->isInvincible.value()) << "still invincible just after";
    while (t < ended + DasherSpecial::kInvincibleAfter + 2 * kDt) t += Step();
    EXPECT_FALSE(health->isInvincible.value()) << "invincible until 0.5 s after the form";
    const float again = until(true, 120);
    ASSERT_TRUE(deer->_isTransformed);
    EXPECT_NEAR(again - ended, 10.0f, 3 * kDt) << "the next form comes 10 s of play after the last";
}

// The deer's body harms with floor(SummonDamage on (MoveSpeed on 100)) and shoves with
// CharacterSize on 10, never less than 10; an enemy it runs into takes that damage.
TEST_F(PassivesTest, TheDeersHitboxScalesWithTheStats) {
    struct Case {
        const char* what;
        float moveSpeed, summonDamage, size;
        int damage, knockback;
    };
    const Case cases[] = {
        {"base", 0, 0, 0, 100, 10},
        {"faster", 0.5f, 0, 0, 150, 10},
        {"faster and stronger summons", 0.5f, 0.2f, 0, 180, 10},
        {"larger", 0, 0, 0.5f, 100, 15},
        {"smaller never shoves less", 0, 0, -0.5f, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartAs("Hartkin");
        auto* deer = player->GetComponentInChildren<DasherSpecial>(true);
        ASSERT_NE(deer, nullptr);
        deer->projectiles = 0;  // only the body hits
        StatsHolder& stats = *player->stats;
        stats[StatType::MoveSpeed].AddMultiplierBonus(c.moveSpeed);
        stats[StatType::SummonDamage].AddMultiplierBonus(c.summonDamage);
        stats[StatType::CharacterSize].AddMultiplierBonus(c.size);
        EXPECT_EQ(deer->finalDamage(), c.damage);
        EXPECT_EQ(deer->finalKnockback(), c.knockback);
        deer->_transformTimer = deer->timeToActivate - 0.05f;
        ASSERT_TRUE(WaitFor([&] { return deer->_isTransformed; }, 1));
        Frames(20);
        ASSERT_TRUE(deer->hitbox && deer->knockback);
        EXPECT_EQ(deer->hitbox->damageAmount, c.damage);
        EXPECT_FLOAT_EQ(deer->knockback->knockbackForce, static_cast<float>(c.knockback));
        GameObject* dummy = engine::Instantiate(engine::AssetDatabase::LoadTemplate("templates/DummyEnemy.json"));
        ASSERT_NE(dummy, nullptr);
        auto* dummyHealth = dummy->GetComponent<Health>();
        const int hpBefore = dummyHealth->HP;
        dummy->transform()->SetPosition(player->transform()->position());
        Frames(6);
        EXPECT_EQ(hpBefore - dummyHealth->HP, c.damage) << "the dummy the deer ran into";
    }
}

// The wanderer's reroll shows at every level-up of the run, not only the first.
TEST_F(PassivesTest, TheWandererMayRerollAtEveryLevelUp) {
    StartAs("Wanderer");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(PowerupSystem::PowerupGenerator::CanReroll);
    auto* xp = player->GetComponent<PlayerXP>();
    ASSERT_NE(xp, nullptr);
    for (int levelUp = 0; levelUp < 3; ++levelUp) {
        SCOPED_TRACE(levelUp);
        xp->GainXP(PlayerXP::XPNeededFor(xp->level + 1) + 1);
        ASSERT_TRUE(WaitFor([&] { return InState<PowerupMenuState>(); }, 2));
        Frames(50);
        ASSERT_TRUE(controller->powerupRerollButton);
        EXPECT_TRUE(controller->powerupRerollButton->gameObject()->activeSelf()) << "the reroll is offered";
        if (levelUp == 1) {  // a used reroll leaves the next level-up's offer standing
            controller->powerupRerollButton->Press();
            EXPECT_FALSE(controller->powerupRerollButton->gameObject()->activeSelf());
        }
        Tap("<Keyboard>/downArrow");
        Tap("<Keyboard>/enter");
        ExpectFightResumed();
    }
}

}  // namespace
}  // namespace kelvane::Player::testing
