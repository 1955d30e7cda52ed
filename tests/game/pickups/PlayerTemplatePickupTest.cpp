// The real player template picks up the real gem template through its pick-up range.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Instantiate.h"
#include "player/PlayerXP.h"
#include "upgrades/XPPickup.h"
#include "testkit/game/GameTest.h"

namespace {

using engine::AssetDatabase;
using engine::GameObject;

using PlayerTemplatePickupTest = kelvane::testkit::GameTest;

// Places a real player at the origin with one gem 1 unit away and another 6 units away, then runs
// 120 frames of 0.02 s, which is 2.4 seconds of game time for the near gem to fly in and be used
// up. The near gem must end inactive, the far one must stay active, and the player's experience
// must equal exactly one gem.
TEST_F(PlayerTemplatePickupTest, AGemInsideThePickupRangeFliesInAndCounts) {
    GameObject* playerTpl = AssetDatabase::LoadTemplate("templates/Player.json");
    GameObject* gemTpl = AssetDatabase::LoadTemplate("templates/pickups/Gem.json");
    ASSERT_NE(playerTpl, nullptr);
    ASSERT_NE(gemTpl, nullptr);
    GameObject* player = engine::Instantiate(playerTpl, engine::Vector3{0, 0, 0}, 0);
    GameObject* near = engine::Instantiate(gemTpl, engine::Vector3{1.0f, 0, 0}, 0);
    GameObject* far = engine::Instantiate(gemTpl, engine::Vector3{6.0f, 0, 0}, 0);
    auto* xp = player->GetComponent<kelvane::Player::PlayerXP>();
    ASSERT_NE(xp, nullptr);
    engine::Runtime::Get().StepFrames(120, 0.02f);
    EXPECT_FALSE(near->activeSelf()) << "the gem in range was used and went back to its pool";
    EXPECT_TRUE(far->activeSelf()) << "the gem out of range stays";
    EXPECT_EQ(xp->level, 1);
    const auto* gem = gemTpl->GetComponent<kelvane::Pickups::XPPickup>();
    ASSERT_NE(gem, nullptr);
    // With an amount of 0 the comparison below could hold without a pickup having been counted.
    EXPECT_GT(gem->amount, 0);
    EXPECT_FLOAT_EQ(xp->xp, gem->amount) << "one gem, counted once";
}

}  // namespace
