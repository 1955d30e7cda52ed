/*
 * Hands out one shared generator with a fixed seed, built on first use.
 */
#include "fx/CosmeticRandom.h"

namespace kelvane {

engine::Rng& CosmeticRandom() {
    static engine::Rng rng{0x50f7c1a5ULL};
    return rng;
}

}  // namespace kelvane
