// Every authored gun loads into the battle through the loadout, fires at the enemies
// around the player the way its shooters fire, spends and reloads its magazine, and logs
// no error (the fixture fails on any). The guns a player picks each look, sound and
// evolve their own way.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "combat/Health.h"
#include "core/NotificationExtensions.h"
#include "enemies/ai/AIComponent.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/localization/LocalizationSystem.h"
#include "game/gunevo/GunScene.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/PlayerHealth.h"
#include "player/Shooter.h"
#include "powerups/GunEvolution.h"

namespace kelvane::testing {
namespace {

class EveryGunTest : public GunSceneTest, public ::testing::WithParamInterface<std::string> {
public:
    void Receive(engine::Object*, NotificationArg) { ++shots; }
    int shots = 0;
};

TEST_P(EveryGunTest, LoadsFiresAndReloads) {
    OpenWith(GetParam());
    if (HasFatalFailure()) return;
    Player::Gun* gun = player->gun.get();
    Player::Ammo* ammo = player->ammo.get();
    ASSERT_EQ(gun->gunData, gunData) << "the loadout's gun is the one held";
    ASSERT_FALSE(gun->shooters.empty());
    EXPECT_EQ(ammo->amount, gun->maxAmmo());

    // Standing enemies on every side, within a seeker's reach.
    engine::GameObject* enemy = engine::AssetDatabase::LoadTemplate("templates/ChaserEnemy.json");
    ASSERT_NE(enemy, nullptr);
    const engine::Vector3 p = player->transform()->position();
    for (int i = 0; i < 8; ++i) {
        const float a = 0.785f * static_cast<float>(i);
        engine::GameObject* e = engine::Instantiate(enemy, engine::Vector3{p.x + 4 * std::cos(a), p.y + 4 * std::sin(a), 0}, 0.0f);
        e->GetComponent<AIComponent>()->maxMoveSpeed = 0;
        e->GetComponent<Health>()->SetMaxHP(100000);
        e->GetComponent<Health>()->HP = 100000;
    }
    player->playerHealth->GetComponent<Player::PlayerHealth>()->isInvincible.Flip();

    EveryGunTest* self = this;
    engine::Subscription shotsSeen = Observe(self, &EveryGunTest::Receive, Player::Shooter::BulletShotEvent);
    // Fire held while walking (a seeker marks as the player moves), then let go (a
    // charged gun fires on release).
    // A picture of the gun firing is taken a few frames after its first shot.
    int pictureIn = -1;
    const auto frame = [&] {
        const int before = shots;
        Frames(1);
        if (pictureIn < 0 && before == 0 && shots > 0) pictureIn = 5;
        if (pictureIn > 0 && --pictureIn == 0) Picture(std::filesystem::path(GetParam()).stem().string() + "_firing");
    };
    Hands().Press("<Mouse>/leftButton");
    Hands().Press("<Keyboard>/d");
    for (int i = 0; i < 90; ++i) frame();
    Hands().Release("<Keyboard>/d");
    Hands().Release("<Mouse>/leftButton");
    for (int i = 0; i < 10; ++i) frame();
    // The player leaves shooting once the cycle under way is over.
    Seconds(0.2f);
    for (int i = 0; i < 120 && !gun->shotReady(); ++i) Frames(1);
    Frames(2);
    EXPECT_GT(shots, 0) << "the gun fired";
    EXPECT_LT(ammo->amount, gun->maxAmmo()) << "firing spent rounds";

    // A manual reload refills the magazine in the gun's reload time.
    if (ammo->amount < gun->maxAmmo()) {
        Hands().Tap("<Keyboard>/r");
        Seconds(gun->reloadDuration() + 0.3f);
    }
    EXPECT_EQ(ammo->amount, gun->maxAmmo()) << "reloaded";
}

INSTANTIATE_TEST_SUITE_P(AuthoredGuns, EveryGunTest, ::testing::ValuesIn(AuthoredGuns(true)), GunCaseName);

// What sets the picked guns apart, read off their data: a sound, a look and a bullet of
// their own, and at least three distinct evolutions with their texts written.
TEST_F(GunSceneTest, EachPickableGunHasItsOwnSoundLookAndEvolutions) {
    LocalizationSystem::Init();
    std::set<const void*> sounds, models;
    std::set<std::string> sprites;
    const std::vector<std::string> guns = AuthoredGuns(false);
    EXPECT_GE(guns.size(), 6u);
    for (const std::string& path : guns) {
        SCOPED_TRACE(path);
        auto* g = engine::AssetDatabase::Load<Player::GunData>(path);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->gunshotSFX, nullptr);
        ASSERT_TRUE(g->model);
        EXPECT_TRUE(sounds.insert(g->gunshotSFX).second) << "shares its shot sound";
        EXPECT_TRUE(models.insert(g->model.get()).second) << "shares its model";
        std::string look;
        for (auto* r : g->model->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (r->sortingLayerName == "Player" && r->sprite) {
                look = r->sprite->path + "#" + r->sprite->frameName;
                EXPECT_FALSE(r->sprite->placeholder) << look << " draws";
            }
        EXPECT_FALSE(look.empty());
        EXPECT_TRUE(sprites.insert(look).second) << "shares its sprite " << look;
        EXPECT_NE(g->nameString(), g->nameStringID.key) << "has a name";
        std::set<const void*> evolutions(g->gunEvolutions.begin(), g->gunEvolutions.end());
        EXPECT_GE(evolutions.size(), 3u) << "the level-20 screen draws three distinct ones";
        for (auto* entry : g->gunEvolutions) {
            auto* e = dynamic_cast<PowerupSystem::GunEvolution*>(entry);
            ASSERT_NE(e, nullptr);
            EXPECT_NE(e->icon, nullptr);
            EXPECT_NE(e->nameString(), e->nameStrID.key);
            EXPECT_NE(LocalizationSystem::GetLocalizedValue(e->desStrID.key), e->desStrID.key);
            EXPECT_TRUE(e->gunData || !e->effects.empty()) << e->path << " changes how the gun plays, not only its numbers";
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
