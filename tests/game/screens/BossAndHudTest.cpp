// The battle's HUD as a player reads it: the boss of the night arrives where the camera
// sees it, announced by a banner and a horn, with its health along the bottom until it
// falls; the level and the kills count up as the fight goes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "core/run/GameController.h"
#include "enemies/BossSpawner.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/BossHealthUI.h"
#include "frontend/RunStatsUI.h"
#include "frontend/localization/LocalizationSystem.h"
#include "game/CountedSound.h"
#include "game/BattleScene.h"
#include "player/PlayerXP.h"

namespace kelvane {
namespace {

using engine::GameObject;

class BossAndHudTest : public testing::BattleSceneTest {
protected:
    void Open(int w, int h) {
        OpenBattle(w, h);
        hud = controller->hud.get();
        ASSERT_NE(hud, nullptr);
    }
    /// The night's own boss, brought forward to now.
    GameObject* CallTheBoss() {
        const MapData* map = MapInitializer::mapInUse;
        EXPECT_NE(map, nullptr);
        EXPECT_FALSE(map->bossSpawns.empty());
        BossSpawn early = map->bossSpawns.front();
        early.timeToSpawn = 0.05f;
        auto* spawner = engine::FindObjectOfType<BossSpawner>();
        spawner->LoadSpawners({early});
        Frames(6);
        ObjectPooler* pool = ObjectPooler::SharedInstance.get();
        if (!pool || !early.bossPrefab) return nullptr;
        for (auto& g : pool->GetAllPooledObjects(early.bossPrefab->name))
            if (g && g->activeInHierarchy()) return g.get();
        return nullptr;
    }

    void BossFight(int w, int h);

    GameObject* hud = nullptr;
};

/// Calls the boss on a window of w × h and follows it until it falls.
void BossAndHudTest::BossFight(int w, int h) {
    Open(w, h);
    auto* ui = hud->GetComponentInChildren<BossHealthUI>(true);
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->bannerPanel->activeSelf());
    EXPECT_FALSE(ui->barPanel->activeSelf());
    testing::CountedSound horn("horn " + std::to_string(w) + "x" + std::to_string(h));
    ui->announceSFX = &horn.effect;

    GameObject* boss = CallTheBoss();
    ASSERT_NE(boss, nullptr);
    // The whole beast is in the camera's view, not half off the edge.
    engine::Camera* cam = engine::Camera::main();
    for (auto* sprite : boss->GetComponentsInChildren<engine::SpriteRenderer>()) {
        const engine::Rect b = sprite->bounds();
        for (engine::Vector2 corner : {engine::Vector2{b.xMin(), b.yMin()}, engine::Vector2{b.xMax(), b.yMax()}}) {
            const engine::Vector3 p = cam->WorldToScreenPoint({corner.x, corner.y, 0});
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, w);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, h);
        }
    }
    EXPECT_TRUE(ui->bannerPanel->activeInHierarchy());
    EXPECT_TRUE(ui->barPanel->activeInHierarchy());
    EXPECT_EQ(horn.heard(), 1);
    auto* health = boss->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(ui->bar->maxValue, static_cast<float>(health->maxHP()));
    EXPECT_EQ(ui->bar->value, static_cast<float>(health->maxHP()));
    health->HPChange(-health->maxHP() / 4);
    Frames(1);
    EXPECT_EQ(ui->bar->value, static_cast<float>(health->HP));
    EXPECT_LT(ui->bar->value, ui->bar->maxValue);

    Frames(static_cast<int>(ui->bannerDuration * 60) + 5);
    EXPECT_FALSE(ui->bannerPanel->activeSelf()) << "the banner goes after a few seconds";
    EXPECT_TRUE(ui->barPanel->activeSelf()) << "the bar stays while the boss lives";
    health->AutoKill(true);
    Frames(2);
    EXPECT_FALSE(ui->barPanel->activeSelf());
}

TEST_F(BossAndHudTest, TheBossArrivesInSightAnnouncedAndItsBarFollowsItsHealthUntilItFalls) { BossFight(1280, 720); }
TEST_F(BossAndHudTest, OnAPhoneHeldUprightTheBossArrivesInSightToo) { BossFight(720, 1280); }

// In a battle, each boss that arrives names itself on the banner, in the language in
// use, and a later boss replaces the earlier one's name.
TEST_F(BossAndHudTest, EachBossNamesItselfOnTheBanner) {
    Open(1280, 720);
    auto* ui = hud->GetComponentInChildren<BossHealthUI>(true);
    ASSERT_NE(ui, nullptr);
    auto* spawner = engine::FindObjectOfType<BossSpawner>();
    ASSERT_NE(spawner, nullptr);
    for (auto [path, key] : {std::pair{"templates/enemies/bosses/LanternLich.json", "boss_lantern_lich"},
                             {"templates/enemies/Boss.json", "boss_arrives"},
                             {"templates/enemies/bosses/GourdTyrant.json", "boss_gourd_tyrant"}}) {
        SCOPED_TRACE(path);
        BossSpawn b;
        b.bossPrefab = engine::AssetDatabase::LoadTemplate(path);
        ASSERT_NE(b.bossPrefab.get(), nullptr);
        b.maxHP = 1000;
        b.timeToSpawn = 0.05f;
        b.spawnPosition = {4, 0, 0};
        b.dontSpawnArena = true;
        spawner->LoadSpawners({b});
        Frames(6);
        ASSERT_TRUE(ui->bannerPanel->activeInHierarchy());
        auto* title = ui->bannerPanel->GetComponentInChildren<engine::Text>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, LocalizationSystem::GetLocalizedValue(key));
        EXPECT_FALSE(title->text.empty());
        ASSERT_NE(ui->boss(), nullptr);
        ui->boss()->AutoKill(true);
        // A hit stop at an entrance holds the banner's clock a moment longer.
        for (int i = 0; i < static_cast<int>(ui->bannerDuration * 60) + 120 && ui->bannerPanel->activeSelf(); ++i) Frames(1);
        EXPECT_FALSE(ui->bannerPanel->activeSelf());
    }
}

TEST_F(BossAndHudTest, TheLevelAndTheKillsCountUpOnTheHud) {
    Open(1280, 720);
    auto* stats = hud->GetComponentInChildren<RunStatsUI>(true);
    ASSERT_NE(stats, nullptr);
    Frames(1);
    EXPECT_EQ(stats->levelTMP->text, "Lv 1");
    const std::string killsBefore = stats->killsTMP->text;
    int killed = 0;
    for (GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
        if (!g->activeInHierarchy()) continue;
        if (auto* h = g->GetComponent<Health>()) {
            h->AutoKill(true);
            ++killed;
        }
    }
    ASSERT_GT(killed, 0);
    Frames(1);
    char padded[16];
    std::snprintf(padded, sizeof padded, "%03d", std::stoi(killsBefore) + killed);
    EXPECT_EQ(stats->killsTMP->text, padded) << "the counter keeps three digits";
    Player::PlayerXP* xp = controller->playerXP.get();
    xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
    Frames(1);
    EXPECT_EQ(stats->levelTMP->text, "Lv 2");
}

}  // namespace
}  // namespace kelvane
