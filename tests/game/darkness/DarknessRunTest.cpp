// The shipped darkness ladder in the shipped battle: the chosen level shapes the horde,
// the bosses and the level-up menu, a map that refuses darkness or a battle without a
// chosen map plays the plain night, and a survived night opens the next level, the
// map gates and the highest-clear badges on the title screen.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "core/GameTimer.h"
#include "core/run/EndScreenState.h"
#include "core/run/PowerupMenuState.h"
#include "enemies/BossSpawner.h"
#include "enemies/HordeSpawner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/title/DifficultyController.h"
#include "frontend/title/TitleScreenController.h"
#include "frontend/title/TitleScreenStates.h"
#include "frontend/title/UnlockAtDarkness.h"
#include "game/title/BetweenRunsFixture.h"
#include "meta/DarknessProgress.h"
#include "meta/Unlockable.h"
#include "meta/VictoryAchievedUI.h"
#include "player/PlayerXP.h"

using namespace kelvane;
using namespace kelvane::testing;

namespace {

class DarknessRunTest : public BetweenRunsFixture {
protected:
    GameController* Run() const { return engine::FindObjectOfType<GameController>(); }
    static MapData* Night() { return engine::AssetDatabase::Load<MapData>("data/maps/NightMap.json"); }
    /// The battle as the title screen leaves it: a record loaded, the choices made.
    void StartBattle(MapData* map, int level) {
        // The record is loaded before its points are copied, since the copy reads
        // SaveSystem::data. Map and level are set before the scene opens, so the battle finds them
        // when it starts.
        SaveSystem::Load();
        PointsTracker::SetPts(SaveSystem::data->points);
        SelectedMap::MapData = map;
        Loadout::difficultyLevel = level;
        // A failed assertion leaves only this helper; the calling test goes on, so it has to check
        // for itself that the battle's objects exist.
        ASSERT_TRUE(Open("Battle"));
        testkit::ReachTheFight(kDt);
    }
    Title::TitleScreenController* Title() const { return engine::FindObjectOfType<Title::TitleScreenController>(); }
};

// What darkness changed, as factors on the plain value; the two damages and the card count are
// plain numbers. Rows below fill it by position, so the field order matters.
struct Shape {
    float hordeHP, hordeSpeed, hordeNumbers, eliteHP, eliteSpeed;
    int eliteDamage;
    float bossHP;
    int bossDamage;
    float bossCooldownRate;
    int cards;
    float xpKept;
};
std::ostream& operator<<(std::ostream& o, const Shape& s) {
    return o << "{horde " << s.hordeHP << "/" << s.hordeSpeed << "/" << s.hordeNumbers << ", elite " << s.eliteHP << "/"
             << s.eliteSpeed << "/" << s.eliteDamage << ", boss " << s.bossHP << "/" << s.bossDamage << "/"
             << s.bossCooldownRate << ", cards " << s.cards << ", xp kept " << s.xpKept << "}";
}

// Every factor at 1, both damages at 1, five cards and all experience kept.
const Shape kPlainNight{1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 1};

}  // namespace

TEST_F(DarknessRunTest, TheChosenDarknessShapesTheBattleUnlessNoMapAllowsIt) {
    enum class Map { Night, NightWithoutDarkness, None };
    struct Case {
        const char* name;
        Map map;
        int level;
        Shape shape;
    };
    const Case cases[] = {
        {"darkness 0 is the plain night", Map::Night, 0, kPlainNight},
        {"darkness 3", Map::Night, 3, {1.15f, 1.10f, 1, 1.30f, 1, 1, 1, 1, 1, 5, 1}},
        {"darkness 15, every level", Map::Night, 15, {1.65f, 1.10f, 1.45f, 1.30f, 1.15f, 2, 1.25f, 2, 1.25f, 4, 0.9f}},
        {"a map that refuses darkness", Map::NightWithoutDarkness, 15, kPlainNight},
        {"no map chosen", Map::None, 15, kPlainNight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MapData* map = c.map == Map::None ? nullptr : Night();
        // Changes the loaded map itself before the battle opens, so the level 15 passed along has
        // to be ignored.
        if (c.map == Map::NightWithoutDarkness) map->darknessDisabled = true;
        StartBattle(map, c.level);
        HordeSpawner* h = engine::FindObjectOfType<HordeSpawner>();
        BossSpawner* b = engine::FindObjectOfType<BossSpawner>();
        auto* xp = Run()->playerXP.get();
        ASSERT_TRUE(h && b && xp);
        // Given in the order of Shape's fields, the expected rows being written the same way.
        const Shape seen{h->healthMultiplier, h->speedMultiplier, h->spawnRateMulitplier, h->eliteHealthMultiplier,
                         h->eliteSpeedMultiplier, h->eliteDamage, b->healthMultiplier, b->enemyDamage, b->cooldownRate,
                         Run()->numPowerupChoices, xp->xpMultiplier.MultiplierReduction()};
        EXPECT_EQ(seen.cards, c.shape.cards);
        EXPECT_EQ(seen.eliteDamage, c.shape.eliteDamage);
        EXPECT_EQ(seen.bossDamage, c.shape.bossDamage);
        // The factors are compared with a small tolerance because sums such as 1.65 have no exact
        // float form; the whole numbers above are compared exactly.
        const std::vector<std::pair<float, float>> multipliers = {
            {seen.hordeHP, c.shape.hordeHP},   {seen.hordeSpeed, c.shape.hordeSpeed}, {seen.hordeNumbers, c.shape.hordeNumbers},
            {seen.eliteHP, c.shape.eliteHP},   {seen.eliteSpeed, c.shape.eliteSpeed}, {seen.bossHP, c.shape.bossHP},
            {seen.bossCooldownRate, c.shape.bossCooldownRate}, {seen.xpKept, c.shape.xpKept}};
        for (auto [got, want] : multipliers) EXPECT_NEAR(got, want, 1e-5f) << seen;

        // What the player meets: the first chasers' health (10 on this map) and the
        // cards of a level-up.
        Frames(static_cast<int>(3.0f / kDt));
        // Stays -1 when no chaser is out, which cannot equal the expected health and so fails the
        // check.
        int chaserHP = -1;
        for (auto& e : ObjectPooler::SharedInstance->GetAllPooledObjects("ChaserEnemy"))
            if (e->activeInHierarchy()) chaserHP = e->GetComponent<Health>()->maxHP();
        // The fraction is dropped: 10 x 1.15 = 11.5 gives 11, and 10 x 1.65 = 16.5 gives 16.
        EXPECT_EQ(chaserHP, static_cast<int>(10 * c.shape.hordeHP)) << "chasers out: " << (chaserHP >= 0);
        // Emptied so that the gain alone is measured: 10 points at 0.9 leave 9.
        xp->xp = 0;
        xp->GainXP(10);
        EXPECT_NEAR(xp->xp, 10 * c.shape.xpKept, 1e-4f);
        // One point more than the next level needs. With 0.9 kept, the 9 points already held cover
        // the shortfall for a level needing less than 99.
        xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
        Frames(50);
        auto* menu = Run()->GetState<PowerupMenuState>();
        ASSERT_TRUE(menu && Run()->CurrentState() == menu);
        EXPECT_EQ(static_cast<int>(menu->powerupChoices.size()), c.shape.cards);
    }
}

// A night survived at darkness 1 with the first character and gun: the title then
// opens darkness 2 and the second map, keeps the endless night shut, and both badges
// show the clear.
TEST_F(DarknessRunTest, ASurvivedNightOpensTheNextDarknessAndItsGate) {
    SaveSystem::data = SaveData{};
    SaveSystem::data->difficultyUnlocked = 1;
    ASSERT_TRUE(SaveSystem::Save());
    // Dropped from memory so that StartBattle has to read the record back from the file.
    SaveSystem::data.reset();
    // Character and gun 0 make the clear land in slot 0 of both badge lists, which is checked at
    // the end.
    Loadout::CharacterIndex = 0;
    Loadout::GunIndex = 0;
    StartBattle(Night(), 1);
    GameTimer* timer = GameTimer::SharedInstance.get();
    ASSERT_NE(timer, nullptr);
    timer->timer = timer->timeLimit - 0.5f;  // the dawn is near
    // The button must be shown and pressable, and the end screen must be the current state, before
    // the press below can count.
    ASSERT_TRUE(WaitFor([&] {
        engine::Button* q = Run()->quitToTitleButton.get();
        return q && q->isActiveAndEnabled() && q->IsInteractable() && dynamic_cast<EndScreenState*>(Run()->CurrentState());
    }, 15));
    Run()->quitToTitleButton->Press();
    ASSERT_TRUE(WaitFor([] { return ActiveScene() == "TitleScreen"; }, 4));
    Frames(static_cast<int>(1.0f / kDt));

    // Read from the file, not from memory, so the test proves that the clear was saved.
    auto saved = SaveData::FromJson(SaveFileText());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->difficultyUnlocked, 2);
    Title::TitleScreenController* title = Title();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->difficultyController->_maxDiffictuly, 2);
    EXPECT_FALSE(title->templeUnlocker->unlockable->IsLocked()) << "the second map opens at darkness 2";
    EXPECT_TRUE(title->pumpkinPatchUnlocker->unlockable->IsLocked());
    for (VictoryAchievedUI* badges : {title->characterVictories.get(), title->gunVictories.get()}) {
        ASSERT_FALSE(badges->victories().empty());
        EXPECT_EQ(badges->victories()[0], 1);
        EXPECT_TRUE(badges->uiObjs[0]->activeSelf());
        EXPECT_EQ(badges->achievedUIs[0]->text, "1");
    }
}

// What a clear earns is never less than what was earned before.
TEST(DarknessProgressTest, AClearRaisesTheUnlockedLevelAndTheSlotsBestOnly) {
    // Empty clears stand for a record that has no list yet; wantClears then shows the list it is
    // given.
    struct Case {
        int unlocked;
        std::optional<std::vector<int32_t>> clears;
        int level, slot;
        int wantUnlocked;
        std::vector<int32_t> wantClears;
    };
    // A clear of level L opens L + 1 unless more is open already, and 15 stays 15. A first clear
    // of 2 in slot 2 opens 3 and fills slots 0 and 1 with -1; a clear of 3 over a best of 7
    // changes nothing; a level of -1 leaves both values alone.
    const Case cases[] = {
        {0, std::nullopt, 0, 0, 1, {0}},
        {0, std::nullopt, 2, 2, 3, {-1, -1, 2}},
        {5, std::vector<int32_t>{4, 7}, 3, 1, 5, {4, 7}},
        {5, std::vector<int32_t>{4, 7}, 6, 0, 7, {6, 7}},
        {15, std::vector<int32_t>{15}, 15, 0, 15, {15}},
        {3, std::vector<int32_t>{1}, -1, 0, 3, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " in slot " << c.slot);
        SaveData d;
        d.difficultyUnlocked = c.unlocked;
        d.characterHighestClear = c.clears;
        DarknessProgress::RecordClear(d, c.level, c.slot, 0);
        EXPECT_EQ(d.difficultyUnlocked, c.wantUnlocked);
        EXPECT_EQ(d.characterHighestClear.value_or(std::vector<int32_t>{}), c.wantClears);
    }
}
