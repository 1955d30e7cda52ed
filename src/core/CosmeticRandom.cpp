/*
 * Holds one generator, built with a fixed seed on the first call and shared by all callers; a
 * reset reseeds it, so the same sequence starts over.
 */
#include "core/CosmeticRandom.h"

#include "engine/core/ResetRegistry.h"

namespace kelvane {

namespace {
constexpr uint64_t kSeed = 0x50f7c1a5ULL;
}  // namespace

engine::Rng& CosmeticRandom() {
    static engine::Rng rng{kSeed};
    return rng;
}

ENGINE_RESET_ENTRY(CosmeticRandom, {"CosmeticRandom", [] { CosmeticRandom().Seed(kSeed); },
                                    [] { CosmeticRandom().NextU32(); },
                                    [] { return CosmeticRandom() == engine::Rng{kSeed}; }});

}  // namespace kelvane
