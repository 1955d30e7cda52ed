#pragma once
// Splits a simple polygon outline into convex pieces the solver can use.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Most corners one solver polygon may have.
inline constexpr int kMaxPieceVertices = 8;

/// Appends convex pieces (counter-clockwise, 3..maxVertices corners each) covering the
/// outline to out. The outline may wind either way and may be concave; repeated and
/// collinear points are dropped. Returns false (appending nothing) when the outline
/// encloses no area or crosses itself.
bool SplitIntoConvexPieces(const std::vector<Vector2>& outline, int maxVertices,
                           std::vector<std::vector<Vector2>>& out);

}  // namespace engine
