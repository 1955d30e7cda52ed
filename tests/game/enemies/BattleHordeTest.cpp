// The battle scene as authored keeps its horde around the player: monsters left far
// behind go back to their pools, those still in the fight stay.
#include <gtest/gtest.h>

#include <string>

#include "combat/pools/ObjectPooler.h"
#include "combat/pools/TagLayerUtil.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "testkit/game/BattleTest.h"

namespace kelvane {
namespace {

using BattleHordeTest = testkit::BattleTest;

TEST_F(BattleHordeTest, BatsLeftFarBehindGoBackToTheirPoolAndTheOthersStay) {
    LoadScene("scenes/Battle.json");
    testkit::ReachTheFight(0.02f);
    engine::Runtime::Get().StepFrames(3, 0.02f);
    ASSERT_NE(ObjectPooler::SharedInstance.get(), nullptr);
    engine::GameObject* player = engine::GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    const engine::Vector3 p = player->transform()->position();

    std::vector<engine::GameObject*> bats;
    for (auto& r : ObjectPooler::SharedInstance->GetAllPooledObjects("ChaserEnemy"))
        if (r->activeInHierarchy()) bats.push_back(r.get());
    ASSERT_EQ(bats.size(), 2u) << "the night's first batch";

    bats[0]->transform()->SetPosition({p.x + 40, p.y, 0});  // outrun
    bats[1]->transform()->SetPosition({p.x + 12, p.y, 0});  // just off screen, still coming
    engine::Runtime::Get().StepFrames(2, 0.02f);
    EXPECT_FALSE(bats[0]->activeInHierarchy()) << "left behind: back in its pool";
    EXPECT_TRUE(bats[1]->activeInHierarchy()) << "still in the fight";
}

}  // namespace
}  // namespace kelvane
