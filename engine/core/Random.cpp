/*
 * Produces repeatable draws: NextU32 advances a 64-bit state, and the integer, float and vector
 * helpers all build on it, so the number and order of calls decide later results.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/ResetRegistry.h"

namespace engine {

void Rng::Seed(uint64_t seed) {
    _state = 0;
    // The low bit is forced to 1 because this kind of generator needs an odd increment for its
    // full period.
    _inc = (seed << 1u) | 1u;
    NextU32();
    _state += seed ^ 0x9E3779B97F4A7C15ULL;
    NextU32();
}

uint32_t Rng::NextU32() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask matters when rot is 0: it gives a shift of 0 instead of an undefined shift by 32.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first, since b - a can overflow int. A span of 10 gives a limit of 4294967290,
    // rejecting the last six raw values.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps the draw unbiased.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = NextU32();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Rng::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Rng::Range(float a, float b) { return a + (b - a) * Value(); }

Vector2 Rng::InsideUnitCircle() {
    for (;;) {
        // Points in the square's corners are redrawn, so the number of draws used varies.
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Rng::OnUnitCircle() {
    float a = Range(0.0f, 2.0f * Mathf::PI);
    return {std::cos(a), std::sin(a)};
}

Rng& Random::Shared() {
    static Rng rng;
    return rng;
}

// Back to the seed a fresh process starts with.
ENGINE_RESET_ENTRY(Random, {"Random::Shared", [] { Random::Shared() = Rng(); },
                            [] { Random::Shared().NextU32(); }, [] { return Random::Shared() == Rng(); }});

}  // namespace engine
