// The level curve and how gains cross it: strictly above the threshold, one level per gain.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "player/PlayerXP.h"

using kelvane::Player::PlayerXP;

namespace {
// Feeds experience to a player and compares its fields with the events it raised. The fixture
// builds the player inactive, attaches three listeners that append to levels, toLevel and xps, and
// then activates it, so the vectors hold the events in order from the very first one.
class PlayerXPTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        // Listen before Awake so the announcement made on creation is seen too.
        engine::GameObject* go = engine::GameObject::Create("player");
        go->SetActive(false);
        xp = go->AddComponent<PlayerXP>();
        xp->OnLevelChanged.AddListener(engine::Delegate<int>(&key, [this](int n) { levels.push_back(n); }));
        xp->OnXPToLevelChanged.AddListener(engine::Delegate<float>(&key, [this](float v) { toLevel.push_back(v); }));
        xp->OnXPChanged.AddListener(engine::Delegate<float>(&key, [this](float v) { xps.push_back(v); }));
        go->SetActive(true);
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }
    PlayerXP* xp = nullptr;
    std::vector<int> levels;
    std::vector<float> toLevel;
    std::vector<float> xps;
    int key = 0;
};
}  // namespace

TEST(PlayerXPCurve, NeedsPerLevel) {
    // The pairs sit at the ends of the curve's bands. They fit 10 more per level up to 19 (15 + 17
    // × 10 = 185), 13 more from 20 to 39, 16 more from 40 to 59, and the level squared at 60 and
    // 61.
    const std::pair<int, float> table[] = {{2, 15}, {19, 185}, {20, 254}, {39, 501}, {40, 632}, {59, 936}, {60, 3600}, {61, 3721}};
    for (auto [n, need] : table) EXPECT_FLOAT_EQ(PlayerXP::XPNeededFor(n), need) << "level " << n;
}

TEST_F(PlayerXPTest, CreationAnnouncesTheNeedForLevelTwoOnly) {
    EXPECT_EQ(toLevel, std::vector<float>{15});
    EXPECT_TRUE(xps.empty());
    EXPECT_TRUE(levels.empty());
}

TEST_F(PlayerXPTest, ReachingTheThresholdExactlyIsNotEnough) {
    xp->GainXP(15);
    EXPECT_EQ(xp->level, 1);
    EXPECT_FLOAT_EQ(xp->xp, 15);
    // The total of 15.5 is above 15, so the level rises and 0.5 is left over.
    xp->GainXP(0.5f);
    EXPECT_EQ(xp->level, 2);
    EXPECT_FLOAT_EQ(xp->xp, 0.5f);
    EXPECT_EQ(levels, std::vector<int>{2});
    EXPECT_EQ(xps, (std::vector<float>{15, 0.5f})) << "each gain reports the new experience, after any level-up";
}

TEST_F(PlayerXPTest, OneLevelPerGainAndTheRestCarriesOver) {
    // 100 - 15 leaves 85, which is already above the 25 needed next, but the second level has to
    // wait for another gain.
    xp->GainXP(100);
    EXPECT_EQ(xp->level, 2);
    EXPECT_FLOAT_EQ(xp->xp, 85);
    xp->GainXP(0.01f);  // 85 > 25
    EXPECT_EQ(xp->level, 3);
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(toLevel, (std::vector<float>{15, 25, 35}));
}

TEST_F(PlayerXPTest, MultiplierScalesEveryGain) {
    xp->xpMultiplier.AddMultiplierBonus(0.5f);
    // 10 × 1.5 gives 15, which is exactly the threshold, so no level-up takes anything away.
    xp->GainXP(10);
    EXPECT_FLOAT_EQ(xp->xp, 15);
    EXPECT_EQ(xps, std::vector<float>{15}) << "the new experience, from the scaled gain";
}
