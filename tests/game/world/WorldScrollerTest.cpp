// The four ground tiles follow the player so the ground always surrounds them.
#include <gtest/gtest.h>

#include "enemies/WorldScroller.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace kelvane;
using engine::Vector3;

namespace {
// Fixture that builds a small world of one tagged player and a scroller with four 10-unit tiles,
// then drives it by moving the player and stepping the runtime. The tests read tile positions, the
// current quadrant or the log afterwards, so a move must be followed by a frame before anything is
// checked.
class WorldScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        player = engine::GameObject::Create("player");
        // The scroller is never handed this object directly; the fixture only sets its tag and
        // name.
        player->tag = "Player";
        auto* scenery = engine::GameObject::Create("scenery");
        scroller = scenery->AddComponent<WorldScroller>();
        scroller->tileSize = 10;
        // Start arrangement covering the top-left quadrant of the tile at the origin.
        const Vector3 at[4] = {{0, 0, 0}, {-10, 0, 0}, {0, 10, 0}, {-10, 10, 0}};
        for (auto p : at) {
            auto* t = engine::GameObject::Create("tile");
            t->transform()->SetPosition(p);
            scroller->tiles.push_back(t->transform());
        }
        player->transform()->SetPosition({-1, 1, 0});
        // Runs a frame with the player already in the top-left quadrant, so tests begin from a
        // settled arrangement.
        engine::Runtime::Get().StepFrames(1, 0.02f);
    }
    void TearDown() override { engine::Runtime::Get().Reset(); }

    // Every point within half a tile of the player lies on some tile.
    bool Surrounded() const {
        Vector3 p = player->transform()->position();
        // Samples a 3x3 grid around the player. The offset stays just under the half tile of 5, so
        // a player at a tile's centre does not put samples exactly on its edges.
        for (float ox : {-4.9f, 0.0f, 4.9f})
            for (float oy : {-4.9f, 0.0f, 4.9f}) {
                bool covered = false;
                for (auto& t : scroller->tiles) covered = covered || scroller->IsOnTile({p.x + ox, p.y + oy}, t.get());
                if (!covered) return false;
            }
        return true;
    }
    engine::GameObject* player = nullptr;
    WorldScroller* scroller = nullptr;
};
}  // namespace

TEST_F(WorldScrollerTest, CrossingTheTileMiddleRearrangesTheOtherTiles) {
    player->transform()->SetPosition({1, 1, 0});  // now top-right of the origin tile
    engine::Runtime::Get().StepFrames(1, 0.02f);
    EXPECT_EQ(scroller->currentQuadrant(), Quadrant::TopRight);
    // Tile 1 jumps from x = -10 to 10, while tile 2 already sits above the origin tile and stays.
    EXPECT_EQ(scroller->tiles[1]->position(), Vector3(10, 0, 0));
    EXPECT_EQ(scroller->tiles[2]->position(), Vector3(0, 10, 0));
    EXPECT_EQ(scroller->tiles[3]->position(), Vector3(10, 10, 0));
    // Crossing back must undo the move.
    player->transform()->SetPosition({-1, 1, 0});
    engine::Runtime::Get().StepFrames(1, 0.02f);
    EXPECT_EQ(scroller->tiles[1]->position(), Vector3(-10, 0, 0));
}

TEST_F(WorldScrollerTest, GroundAlwaysSurroundsThePlayerOnLongWalks) {
    const engine::Vector2 dirs[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.7f, 0.7f}, {-0.6f, 0.8f}, {-0.8f, -0.6f}, {0.6f, -0.8f}};
    // Each walk starts where the last ended, covering up to 400 * 0.37 = 148 units, almost 15
    // tiles.
    for (auto d : dirs) {
        for (int i = 0; i < 400; ++i) {
            Vector3 p = player->transform()->position();
            player->transform()->SetPosition({p.x + d.x * 0.37f, p.y + d.y * 0.37f, 0});
            engine::Runtime::Get().StepFrames(1, 0.02f);
            ASSERT_TRUE(Surrounded()) << "walking (" << d.x << ", " << d.y << ") step " << i;
        }
    }
}

TEST_F(WorldScrollerTest, APlayerOnAnEdgeIsOnNoTile) {
    // Capture starts before the frame that should log the error.
    engine::LogCapture log;
    // The origin tile spans -5 to 5, so x = 5 is exactly its right border.
    player->transform()->SetPosition({5, 1, 0});  // the shared edge of two tiles
    engine::Runtime::Get().StepFrames(1, 0.02f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Player is not on any current tile"));
}
