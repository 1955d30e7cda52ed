// The authored powerups in the test arena: the pools are built at the run's start, every
// powerup has its texts in every language, and a run that takes all of them plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "frontend/localization/Language.h"
#include "frontend/localization/LocalizationSystem.h"
#include "frontend/PowerupIcon.h"
#include "frontend/PowerupListUI.h"
#include "engine/ui/Image.h"
#include "player/PlayerController.h"
#include "powerups/PlayerPerks.h"
#include "powerups/PowerupGenerator.h"
#include "stats/StatsHolder.h"
#include "testkit/game/BattleTest.h"

namespace kelvane::PowerupSystem::testing {
namespace {

// Every test gets its own loaded arena, and the tests share nothing but the generator pointer that
// SetUp fetches after the scene has run.
class PowerupContentTest : public testkit::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the scene would still be loaded on a broken setup.
        if (HasFatalFailure()) return;
        LocalizationSystem::Init();
        LoadScene("scenes/TestArena.json");
        Step(2);
        generator = PowerupGenerator::Instance.get();
        // A fatal failure here makes gtest skip the test body, which is why the tests use
        // generator without checking it again.
        ASSERT_NE(generator, nullptr);
    }
    PowerupGenerator* generator = nullptr;
};

TEST_F(PowerupContentTest, PoolsHoldEnoughPowerupsWithTextsInEveryLanguage) {
    ASSERT_NE(generator->profile, nullptr);
    ASSERT_NE(generator->devilDealProfile, nullptr);
    // Built on the run's first frame from the map's repeat count.
    EXPECT_EQ(generator->powerupPool.size(), generator->profile->powerupPool.size());
    // Equal sizes mean one pool entry for each authored powerup; a repeat count that put in two
    // copies of each would fail here.
    EXPECT_EQ(generator->devilPool.size(), generator->devilDealProfile->powerupPool.size());

    int plain = 0, synergies = 0;
    // The conditional picks one of the two counters as an lvalue, so += 1 raises plain for an
    // empty prereqs list and synergies otherwise.
    for (const Powerup* p : generator->profile->powerupPool) (p->prereqs.empty() ? plain : synergies) += 1;
    EXPECT_GE(plain, 20);
    EXPECT_GE(synergies, 2);
    EXPECT_GE(generator->devilDealProfile->powerupPool.size(), 5u);

    // Both pools go into one list so that an icon shared between a main powerup and a devil deal
    // is caught too.
    std::vector<const Powerup*> all(generator->profile->powerupPool.begin(), generator->profile->powerupPool.end());
    all.insert(all.end(), generator->devilDealProfile->powerupPool.begin(), generator->devilDealProfile->powerupPool.end());
    std::set<const engine::Sprite*> icons;
    for (const Powerup* p : all) {
        SCOPED_TRACE(p->path);
        EXPECT_NE(p->icon, nullptr);
        icons.insert(p->icon);
        // The bound is written out by hand: values 0 to 13 are fourteen languages, and a fifteenth
        // would go unchecked until it is raised.
        for (int l = 0; l <= 13; ++l) {
            // The lookups below take no language argument, so the static has to be switched before
            // them.
            LocalizationSystem::language = static_cast<Language>(l);
            EXPECT_FALSE(p->nameString().empty()) << LocalizationSystem::ColumnId(LocalizationSystem::language);
            EXPECT_FALSE(LocalizationSystem::GetLocalizedValue(p->desStrID.key).empty())
                << LocalizationSystem::ColumnId(LocalizationSystem::language);
        }
    }
    // The set drops repeats: if two of 30 powerups shared an icon, it would hold 29 and the sizes
    // would differ.
    EXPECT_EQ(icons.size(), all.size()) << "every powerup has its own icon";
}

TEST_F(PowerupContentTest, EachSynergyTreeLeadsFromPowerupsOfThePoolToItsOwnSynergy) {
    const std::vector<Powerup*>& pool = generator->profile->powerupPool;
    auto inPool = [&](const Powerup* p) { return std::find(pool.begin(), pool.end(), p) != pool.end(); };
    int trees = 0;
    for (const Powerup* p : pool) {
        const PowerupTreeUIData* tree = p->powerupTreeUIData;
        // Powerups without a tree are passed over, so the count of trees at the end keeps the test
        // from succeeding with nothing checked.
        if (!tree) continue;
        SCOPED_TRACE(p->path);
        ++trees;
        EXPECT_EQ(tree->finalPowerup, p) << "a card shows the tree of its own synergy";
        for (const Powerup* branch : {tree->leftPowerup, tree->rightPowerup})
            EXPECT_NE(std::find(p->prereqs.begin(), p->prereqs.end(), branch), p->prereqs.end()) << "a branch is a prerequisite";
        // The starting powerup only has to be in the pool, while the two branches must also be
        // prerequisites of the synergy.
        for (const Powerup* node : {tree->startingPowerup, tree->leftPowerup, tree->rightPowerup})
            EXPECT_TRUE(node && inPool(node)) << "every step of the tree can be taken at a level-up";
    }
    EXPECT_GE(trees, 2);
}

TEST_F(PowerupContentTest, ARunThatTakesEveryPowerupPlaysOn) {
    Player::PlayerController* player = Player::PlayerController::Instance.get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->playerPerks.get(), nullptr);
    PlayerPerks* perks = player->playerPerks.get();
    ASSERT_NE(perks, nullptr);
    // The count is compared with this baseline, so errors logged while the scene was loading don't
    // fail the test.
    const int errorsBefore = engine::Log::ErrorCount();
    // Level-ups until the pool runs dry: synergies join as their prerequisites are taken.
    for (int level = 0; level < 200 && !generator->powerupPool.empty(); ++level) {
        std::vector<Powerup*> choices = generator->GetRandom(5);
        // Nothing on offer while the pool still has entries means the rest can't be reached; the
        // check after the loop then reports it.
        if (choices.empty()) break;
        perks->Equip(choices[0]);
        // Equipping and removing are separate calls, and the loop relies on the removal to reach
        // its end.
        generator->RemoveFromPool(choices[0]);
        engine::Runtime::Get().StepFrames(3, 1.0f / 60);
    }
    EXPECT_TRUE(generator->powerupPool.empty()) << "every main-pool powerup, synergies included, was offered";
    for (Powerup* deal : generator->GetRandomDevilProfile(3)) {
        perks->Equip(deal);
        generator->RemoveFromDevilPool(deal);
    }
    // 600 frames of 1/60 s let the full set of perks run together for ten simulated seconds.
    engine::Runtime::Get().StepFrames(600, 1.0f / 60);
    // Each take must leave its own entry, so a main pool of 30 gives 33. This also needs the devil
    // pool to have yielded all three deals asked for.
    EXPECT_EQ(perks->equippedPerks().size(), generator->profile->powerupPool.size() + 3);
    EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore);
    EXPECT_GT((*player->stats)[StatType::BulletDamage].MultiplierBonus(), 0.0f);
}

TEST_F(PowerupContentTest, TheHUDListsEveryTakeWithItsIcon) {
    // The run opens with the HUD hidden; the list starts observing once it is shown.
    for (int i = 0; i < 300 && !engine::FindObjectOfType<PowerupListUI>(); ++i) engine::Runtime::Get().StepFrames(1, 1.0f / 60);
    PowerupListUI* list = engine::FindObjectOfType<PowerupListUI>();
    ASSERT_NE(list, nullptr) << "the HUD carries the powerup list";
    PlayerPerks* perks = Player::PlayerController::Instance->playerPerks.get();
    ASSERT_NE(perks, nullptr);
    const std::vector<Powerup*>& pool = generator->profile->powerupPool;
    ASSERT_GE(pool.size(), 2u);
    // The first powerup is taken again at the end, so the list must show three icons in the order
    // of taking, not two with the repeat merged.
    const std::vector<Powerup*> takes = {pool[0], pool[1], pool[0]};
    for (Powerup* p : takes) perks->Equip(p);
    engine::Runtime::Get().StepFrames(2, 1.0f / 60);
    std::vector<PowerupIcon*> icons = list->gameObject()->GetComponentsInChildren<PowerupIcon>();
    ASSERT_EQ(icons.size(), takes.size());
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_TRUE(icons[i]->data()->IsSame(takes[i]));
        const engine::Image* image = icons[i]->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, takes[i]->icon);
        EXPECT_TRUE(image->enabled());
    }
}

}  // namespace
}  // namespace kelvane::PowerupSystem::testing
