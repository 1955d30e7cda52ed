#pragma once
// The side a sliding panel enters from, shared by the in-run tweeners and the
// front-end transitions.
#include "engine/core/Math.h"

namespace kelvane::UI {

enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

/// The offset of a panel hidden towards that side, moveAmount canvas units away.
engine::Vector2 DirectionVector(Direction entranceFrom, float moveAmount);

}  // namespace kelvane::UI
