/*
 * Checks the arithmetic of a single stat and how changes are applied to a holder's table of stats
 * and withdrawn again. A StatMod keeps three separate parts: a flat bonus, a multiplier bonus that
 * starts at 0 and a reduction factor that starts at 1. A StatChange picks its stat by type and
 * then moves one of these parts, and the stat announces the move through its event. Applying
 * followed by withdrawing has to lead back to the starting values.
 */
#include "stats/StatMod.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "stats/StatChange.h"
#include "stats/StatsHolder.h"

namespace kelvane {
namespace {

// Remembers how often a stat announced a change and which stat did so last.
struct EventCounter {
    int count = 0;
    StatMod* sender = nullptr;
    void On(StatMod* mod) {
        ++count;
        sender = mod;
    }
};

// Modify gives reduction × (base + flat) × (1 + bonus). ModifyInverse gives (base + flat) / ((1 +
// bonus) × reduction), so it does not undo Modify: the flat part is added in both, and just the
// multipliers switch sides. It suits values such as cooldowns, where a higher stat should give a
// smaller number.
TEST(StatModTest, ModifyAndModifyInverseFollowTheFormulas) {
    struct Case {
        int flat;
        float bonus;
        float reductionFactor;  // multiplied in once; 1 leaves the reduction alone
        float base;
        float modify;
        float inverse;
    };
    const Case cases[] = {
        {0, 0.0f, 1.0f, 7.0f, 7.0f, 7.0f},      // fresh: the base value back
        {0, 0.0f, 1.0f, 0.5f, 0.5f, 0.5f},
        {2, 0.5f, 0.8f, 10.0f, 14.4f, 10.0f},   // 0.8 × 12 × 1.5, and 12 / (1.5 × 0.8)
        {0, 1.0f, 1.0f, 0.4f, 0.8f, 0.2f},      // +100 % halves a cooldown
        {-3, 0.0f, 0.5f, 3.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A new stat for each row, because the Add calls accumulate on top of what is already
        // there.
        StatMod mod;
        mod.AddFlatBonus(c.flat);
        mod.AddMultiplierBonus(c.bonus);
        mod.AddMultiplierReduction(c.reductionFactor);
        EXPECT_FLOAT_EQ(mod.Modify(c.base), c.modify) << c.flat << " " << c.bonus << " " << c.reductionFactor;
        EXPECT_FLOAT_EQ(mod.ModifyInverse(c.base), c.inverse) << c.flat << " " << c.bonus << " " << c.reductionFactor;
    }
}

// Gives each test a fresh player with one stats holder in an otherwise reset runtime.
class StatChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        player = engine::GameObject::Create("player");
        stats = player->AddComponent<StatsHolder>();
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }

    engine::GameObject* player = nullptr;
    StatsHolder* stats = nullptr;
};

TEST_F(StatChangeTest, ApplyingAChangeMovesTheRightPartOfTheRightStat) {
    struct Case {
        StatChange change;
        int flat;
        float bonus;
        float reduction;
        int events;
    };
    // The sign of a multiplier decides where it goes: 0.25 is added to the bonus, while -0.2
    // becomes a factor of 0.8 in the reduction.
    const Case cases[] = {
        {{StatType::MaxAmmo, true, 3, 0.0f}, 3, 0.0f, 1.0f, 1},
        {{StatType::MaxAmmo, true, 0, 0.0f}, 0, 0.0f, 1.0f, 1},        // a flat 0 still raises the event
        {{StatType::FireRate, false, 0, 0.25f}, 0, 0.25f, 1.0f, 1},
        {{StatType::FireRate, false, 0, -0.2f}, 0, 0.0f, 0.8f, 1},
        {{StatType::FireRate, false, 0, 0.0f}, 0, 0.0f, 1.0f, 0},      // a multiplier 0 does nothing at all
        {{StatType::FireRate, false, 7, 0.5f}, 0, 0.5f, 1.0f, 1},      // flatValue ignored for multipliers
    };
    for (const Case& c : cases) {
        // Each case gets a holder of its own, so its expected parts count from the defaults and
        // not from the previous case.
        StatsHolder& holder = *player->AddComponent<StatsHolder>();
        EventCounter counter;
        StatMod& mod = holder[c.change.type];
        // Registered before the change is applied, since the event raised by Apply is what gets
        // counted.
        mod.ChangedEvent.AddListener(&counter, &EventCounter::On);
        c.change.Apply(holder);
        EXPECT_EQ(mod.FlatBonus(), c.flat);
        EXPECT_FLOAT_EQ(mod.MultiplierBonus(), c.bonus);
        EXPECT_FLOAT_EQ(mod.MultiplierReduction(), c.reduction);
        EXPECT_EQ(counter.count, c.events);
        // Without an event the sender is still null, so it is compared just for the cases that
        // raise one.
        if (c.events) {
            EXPECT_EQ(counter.sender, &mod);
        }
        for (int t = 0; t < static_cast<int>(StatType::Count); ++t) {  // no other stat moved
            if (static_cast<StatType>(t) == c.change.type) continue;
            // 5 comes back as 5 from a stat at its defaults, so one call checks its three parts
            // together.
            EXPECT_FLOAT_EQ(holder[static_cast<StatType>(t)].Modify(5.0f), 5.0f);
        }
    }
}

TEST_F(StatChangeTest, WithdrawingUndoesApplying) {
    const StatChange reduction{StatType::MoveSpeed, false, 0, -0.2f};
    reduction.Apply(*stats);
    reduction.Apply(*stats);
    // Reductions multiply instead of adding up: two of 20 % leave 0.8 × 0.8 = 0.64, not 0.6. Each
    // withdrawal has to divide its 0.8 out again.
    EXPECT_FLOAT_EQ((*stats)[StatType::MoveSpeed].MultiplierReduction(), 0.64f);
    reduction.Withdraw(*stats);
    reduction.Withdraw(*stats);
    EXPECT_FLOAT_EQ((*stats)[StatType::MoveSpeed].MultiplierReduction(), 1.0f);

    // One change for each of the three parts of the same stat. Together they turn 1 into 0.5 × (1
    // + 2) × 1.35 = 2.025.
    const StatChange changes[] = {{StatType::Bounce, true, 2, 0.0f}, {StatType::Bounce, false, 0, 0.35f},
                                  {StatType::Bounce, false, 0, -0.5f}};
    for (const StatChange& c : changes) c.Apply(*stats);
    EXPECT_FLOAT_EQ((*stats)[StatType::Bounce].Modify(1.0f), 0.5f * 3.0f * 1.35f);
    // Withdrawn in the order of applying, not in reverse, which works because the three changes
    // touch separate parts.
    for (const StatChange& c : changes) c.Withdraw(*stats);
    EXPECT_FLOAT_EQ((*stats)[StatType::Bounce].Modify(1.0f), 1.0f);
}

TEST_F(StatChangeTest, ApplyingToAnObjectWithoutStatsWarnsAndDoesNothing) {
    engine::GameObject* crate = engine::GameObject::Create("crate");
    const std::vector<StatChange> changes = {{StatType::Dodge, false, 0, 0.1f}};
    {
        // The inner scope ends the capture before the same changes go to the player, who does have
        // a holder.
        engine::LogCapture log;
        StatChange::ApplyAll(crate, changes);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cannot apply stat mods. No stats holder on target game object."));
    }
    StatChange::ApplyAll(player, changes);
    EXPECT_FLOAT_EQ((*stats)[StatType::Dodge].Modify(1.0f), 1.1f);
    StatChange::WithdrawAll(player, changes);
    EXPECT_FLOAT_EQ((*stats)[StatType::Dodge].Modify(1.0f), 1.0f);
}

TEST_F(StatChangeTest, AnIndexOutsideTheTableIsLoggedAndWritesNothing) {
    engine::LogCapture log;
    (*stats)[StatType::Count].AddFlatBonus(5);
    (*stats)[static_cast<StatType>(-1)].AddFlatBonus(5);
    // Counted before the reads below, because looking up Count once more is itself an access
    // outside the table.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ((*stats)[StatType::Count].FlatBonus(), 0);
    // Looks through the real stats as well, so that neither stray bonus of 5 can have landed in a
    // neighbouring entry.
    for (int t = 0; t < static_cast<int>(StatType::Count); ++t)
        EXPECT_EQ((*stats)[static_cast<StatType>(t)].FlatBonus(), 0);
}

}  // namespace
}  // namespace kelvane
