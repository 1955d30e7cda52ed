// Splitting outlines into convex pieces of at most eight corners.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ConvexPieces.h"

namespace engine {
namespace {

// Signed area by the shoelace formula: positive for counter-clockwise outlines, negative for
// clockwise ones, zero for an empty list. For the square from -1 to 1 each side adds 2, and half
// of 8 is 4.
float Area(const std::vector<Vector2>& p) {
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a * 0.5f;
}

// Counts how many edges a ray from q towards +x crosses; an odd number means inside. The winding
// does not matter, and an empty outline gives false.
bool InsideOutline(const std::vector<Vector2>& poly, Vector2 q) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[i], b = poly[j];
        // The first test passes only edges whose ends lie on different sides of q.y. Level edges
        // are thereby skipped, and the division by b.y - a.y cannot be by zero.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Corners alternate between the outer and inner radius, so five points give ten corners, 36
// degrees apart.
std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> p;
    for (int i = 0; i < 2 * points; ++i) p.push_back(Vector2{i % 2 ? inner : outer, 0.0f}.Rotated(180.0f * i / points));
    return p;
}

// A regular polygon with n corners; the sign of the angle decides the winding.
std::vector<Vector2> Circle(int n, float r, bool clockwise = false) {
    std::vector<Vector2> p;
    for (int i = 0; i < n; ++i) p.push_back(Vector2{r, 0.0f}.Rotated((clockwise ? -360.0f : 360.0f) * i / n));
    return p;
}

struct PieceCase {
    const char* name;
    std::vector<Vector2> outline;
    // Both bounds are inclusive. An outline can often be split in more than one way, so some cases
    // allow a range.
    size_t minPieces, maxPieces;
};

class ConvexPiecesTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ConvexPiecesTest, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
    const PieceCase& tc = GetParam();
    std::vector<std::vector<Vector2>> pieces;
    ASSERT_TRUE(SplitIntoConvexPieces(tc.outline, kMaxPieceVertices, pieces));
    EXPECT_GE(pieces.size(), tc.minPieces);
    EXPECT_LE(pieces.size(), tc.maxPieces);
    float total = 0.0f;
    for (auto& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), static_cast<size_t>(kMaxPieceVertices));
        for (size_t i = 0; i < piece.size(); ++i) {
            Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
            // Three corners in a row must not turn right. The small negative limit lets corners on
            // a straight line through despite rounding.
            EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), -1e-5f) << "convex, counter-clockwise";
        }
        total += Area(piece);
    }
    // Pieces add up with their sign, while the outline may be clockwise, hence the absolute value.
    // Together with the samples below, a matching total rules out pieces that overlap.
    EXPECT_NEAR(total, std::fabs(Area(tc.outline)), 1e-3f * std::fabs(Area(tc.outline)));
    // Sample points: inside the outline exactly when inside some piece.
    for (float x = -3.05f; x < 3.1f; x += 0.2f) {
        for (float y = -3.05f; y < 3.1f; y += 0.2f) {
            bool inPiece = false;
            for (auto& piece : pieces) inPiece |= InsideOutline(piece, {x, y});
            EXPECT_EQ(inPiece, InsideOutline(tc.outline, {x, y})) << x << ", " << y;
        }
    }
}

// Cutting a 16-gon in two leaves 16 + 2 = 18 corners to share, more than two pieces of eight can
// hold; three pieces share 20, which fits. The L has one inward corner and so needs two pieces.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexPiecesTest,
    ::testing::Values(PieceCase{"Square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 1, 1},
                      PieceCase{"ClockwiseSquare", {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 1, 1},
                      PieceCase{"LShape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2, 2},
                      PieceCase{"Star", Star(5, 3.0f, 1.2f), 5, 6},
                      PieceCase{"SixteenGon", Circle(16, 2.5f), 3, 3},
                      PieceCase{"ClockwiseSixteenGon", Circle(16, 2.5f, true), 3, 3},
                      PieceCase{"RepeatsAndStraightRuns",
                                {{-2, -2}, {0, -2}, {0, -2}, {2, -2}, {2, 2}, {0, 0.5f}, {-2, 2}, {-2, 0}},
                                2, 2},
                      PieceCase{"Comb", {{-3, -3}, {3, -3}, {3, 3}, {2, 3}, {2, -1}, {1, -1}, {1, 3}, {0, 3},
                                         {0, -1}, {-1, -1}, {-1, 3}, {-3, 3}},
                                4, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused outline must return false and also leave no half-finished pieces in the output.
TEST(ConvexPieces, RejectsOutlinesWithoutAreaOrThatCrossThemselves) {
    const std::vector<std::vector<Vector2>> bad = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},              // a line
        {{0, 0}, {1, 1}, {1, 1}, {0, 0}},              // repeats only
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}},     // crosses itself
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        std::vector<std::vector<Vector2>> pieces;
        EXPECT_FALSE(SplitIntoConvexPieces(bad[i], kMaxPieceVertices, pieces)) << "outline " << i;
        EXPECT_TRUE(pieces.empty()) << "outline " << i;
    }
}

}  // namespace
}  // namespace engine
