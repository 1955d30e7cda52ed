#pragma once
// The two modes of an enemy; not stored, the mode follows from the distance to the
// player and the special timer.
namespace kelvane {

enum class AIState { Chasing = 0, Special = 1 };

}  // namespace kelvane
