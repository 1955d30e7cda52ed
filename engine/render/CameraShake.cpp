/*
 * Holds the running shakes and sums them into one offset and one tilt. The two Shake functions
 * push an entry with its random directions already drawn; Update ages the entries, drops the
 * finished ones and rebuilds the sum, which offset and rotation return until the next Update. New
 * shakes and the noise keys of running explosions draw from one random stream, so a repeatable run
 * needs the same seed, calls and time steps.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ResetRegistry.h"

namespace engine {

namespace {

struct Shake {
    bool explosion;
    float posStrength, rotStrength;
    float duration, elapsed = 0;
    float frequency;
    Vector2 direction;   // short shake: swing axis
    Vector2 keys[4];     // explosion: noise keys being blended
    float rotKeys[4];
    float keyClock = 0;  // explosion: time since the last key
};

struct State {
    bool enabled = true;
    float strength = 1.0f;
    std::vector<Shake> shakes;
    Vector2 offset;
    float rotation = 0;
    Rng rng{0x5eed5eedULL};
};

State& S() {
    static State s;
    return s;
}

// Switched on, still, with its stream as a fresh process has it.
ENGINE_RESET_ENTRY(CameraShake, {"CameraShake", [] { S() = State(); }, [] { S().enabled = false; },
                                 [] {
                                     const State& s = S();
                                     return s.enabled && s.strength == 1.0f && s.shakes.empty() && s.rng == State().rng;
                                 }});

constexpr float kNoiseRate = 30.0f;  // noise keys per second: a rattle, not a wobble

// Flat at both ends, so the motion has no kink where one key hands over to the next.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void CameraShake::SetEnabled(bool on) {
    S().enabled = on;
    // Clears the sum as well, so the view is straight at once rather than after the next Update.
    if (!on) StopAll();
}
bool CameraShake::enabled() { return S().enabled; }
// NaN would pass through clamp, so non-finite factors are caught first and become full strength.
void CameraShake::SetStrength(float factor) { S().strength = std::isfinite(factor) ? std::clamp(factor, 0.0f, 1.0f) : 1.0f; }
float CameraShake::strength() { return S().strength; }

void CameraShake::ShakeExplosion2D(float positionStrength, float rotationStrength, float duration) {
    State& s = S();
    if (!s.enabled || duration <= 0) return;
    Shake k{};
    k.explosion = true;
    k.posStrength = positionStrength;
    k.rotStrength = rotationStrength;
    k.duration = duration;
    k.frequency = kNoiseRate;
    // The first key is a full-strength jolt, the rest rattle at random.
    k.keys[0] = s.rng.OnUnitCircle();
    k.rotKeys[0] = s.rng.Value() < 0.5f ? -1.0f : 1.0f;
    // Update blends keys 0 and 1, while 2 and 3 wait in line.
    for (int i = 1; i < 4; ++i) {
        k.keys[i] = s.rng.InsideUnitCircle();
        k.rotKeys[i] = s.rng.Range(-1.0f, 1.0f);
    }
    s.shakes.push_back(k);
}

void CameraShake::ShakeShort2D(float positionStrength, float rotationStrength, float frequency, int bounces) {
    State& s = S();
    if (!s.enabled || frequency <= 0 || bounces <= 0) return;
    Shake k{};
    k.explosion = false;
    k.posStrength = positionStrength;
    k.rotStrength = rotationStrength;
    k.frequency = frequency;
    // 5 bounces at 25 Hz last 0.2 seconds, one full sine cycle each.
    k.duration = static_cast<float>(bounces) / frequency;
    k.direction = s.rng.OnUnitCircle();
    s.shakes.push_back(k);
}

void CameraShake::Update(float dt) {
    State& s = S();
    s.offset = {};
    s.rotation = 0;
    for (size_t i = 0; i < s.shakes.size();) {
        Shake& k = s.shakes[i];
        k.elapsed += dt;
        if (k.elapsed >= k.duration) {
            // The last shake fills the gap and i stays put, so the moved one is still advanced in
            // this pass.
            s.shakes[i] = s.shakes.back();
            s.shakes.pop_back();
            continue;
        }
        const float life = 1.0f - k.elapsed / k.duration;
        if (k.explosion) {
            k.keyClock += dt * kNoiseRate;
            // At 60 frames per second the clock gains 0.5 a frame, so a key lasts two frames. A
            // long frame of 0.15 seconds gains 4.5 and steps four keys, hence the loop.
            while (k.keyClock >= 1.0f) {
                k.keyClock -= 1.0f;
                for (int j = 0; j < 3; ++j) {
                    k.keys[j] = k.keys[j + 1];
                    k.rotKeys[j] = k.rotKeys[j + 1];
                }
                k.keys[3] = s.rng.InsideUnitCircle();
                k.rotKeys[3] = s.rng.Range(-1.0f, 1.0f);
            }
            // Halfway through, life is 0.5 but fade is 0.25.
            const float t = SmoothStep(k.keyClock), fade = life * life;
            s.offset += Vector2::Lerp(k.keys[0], k.keys[1], t) * (k.posStrength * fade);
            s.rotation += Mathf::LerpUnclamped(k.rotKeys[0], k.rotKeys[1], t) * k.rotStrength * fade;
        } else {
            // At 25 Hz, 0.01 seconds into a 0.2 second shake, the sine is at its peak of 1 and
            // life is 0.95, so swing is 0.95.
            const float swing = std::sin(2.0f * Mathf::PI * k.frequency * k.elapsed) * life;
            s.offset += k.direction * (k.posStrength * swing);
            s.rotation += k.rotStrength * swing;
        }
        ++i;
    }
    s.offset *= s.strength;
    s.rotation *= s.strength;
}

Vector2 CameraShake::offset() { return S().offset; }
float CameraShake::rotation() { return S().rotation; }
int CameraShake::activeCount() { return static_cast<int>(S().shakes.size()); }
void CameraShake::StopAll() {
    S().shakes.clear();
    S().offset = {};
    S().rotation = 0;
}
void CameraShake::Seed(uint64_t seed) { S().rng.Seed(seed); }

}  // namespace engine
