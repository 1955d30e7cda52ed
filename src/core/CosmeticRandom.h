#pragma once
// Draws made for looks and sounds only (where a damage number lands, the pitch of a
// shot): a stream of their own, so that how much feedback plays never moves the
// numbers gameplay draws, and a seeded run stays the same run with feedback on or off.
#include "engine/core/Random.h"

namespace kelvane {

engine::Rng& CosmeticRandom();

}  // namespace kelvane
