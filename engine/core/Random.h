#pragma once
// Seedable random numbers with the game's rules: integers in [a, b), floats in
// [a, b], and a chance that fires when a draw in [0, 1] is strictly below it.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// A small PCG32 generator; its own range mapping keeps seeded runs identical everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    /// Uniform integer in [a, b); returns a when b <= a.
    int Range(int a, int b);
    /// Uniform float in [a, b], both bounds reachable.
    float Range(float a, float b);
    /// Uniform float in [0, 1].
    float Value();
    /// True when Value() is strictly below p.
    bool Chance(float p) { return Value() < p; }
    Vector2 InsideUnitCircle();
    Vector2 OnUnitCircle();

    bool operator==(const Rng&) const = default;

private:
    uint64_t _state = 0;
    uint64_t _inc = 0;
};

/// The shared generator that gameplay draws from.
class Random {
public:
    static void InitState(uint64_t seed) { Shared().Seed(seed); }
    static int Range(int a, int b) { return Shared().Range(a, b); }
    static float Range(float a, float b) { return Shared().Range(a, b); }
    static float value() { return Shared().Value(); }
    static bool Chance(float p) { return Shared().Chance(p); }
    static Vector2 insideUnitCircle() { return Shared().InsideUnitCircle(); }
    static Vector2 onUnitCircle() { return Shared().OnUnitCircle(); }
    static Rng& Shared();
};

}  // namespace engine
