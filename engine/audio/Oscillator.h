#pragma once
// The tone generators shared by the effect and music synthesizers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

enum class Wave { Square, Saw, Triangle, Sine, Noise };

/// Parses "square", "saw", "triangle", "sine" or "noise"; false for anything else.
bool ParseWave(const std::string& text, Wave& out);

/// One oscillator: phase in cycles, band-limited edges for square and saw so high
/// notes do not alias into noise, and sample-and-hold noise whose pitch follows the
/// frequency (two new values per cycle).
class Oscillator {
public:
    explicit Oscillator(uint32_t seed = 1) : _rng(seed ? seed : 1) {}

    /// Next sample at frequency hz (for sampleRate), with duty the high part of a square.
    float Next(Wave wave, double hz, int sampleRate, float duty = 0.5f) {
        const double dt = std::min(0.5, hz / sampleRate);
        float out = 0.0f;
        switch (wave) {
            case Wave::Square: {
                const double d = std::clamp(static_cast<double>(duty), 0.02, 0.98);
                out = _phase < d ? 1.0f : -1.0f;
                out += Blep(_phase, dt);
                out -= Blep(std::fmod(_phase + 1.0 - d, 1.0), dt);
                break;
            }
            case Wave::Saw:
                out = static_cast<float>(2.0 * _phase - 1.0) - Blep(_phase, dt);
                break;
            case Wave::Triangle:
                out = static_cast<float>(1.0 - 4.0 * std::abs(_phase - 0.5));
                break;
            case Wave::Sine:
                out = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * _phase));
                break;
            case Wave::Noise:
                out = _noise;
                break;
        }
        const double before = _phase;
        _phase += dt;
        if (_phase >= 1.0) _phase -= 1.0;
        // Noise takes a new value at each half cycle.
        if (wave == Wave::Noise && static_cast<int>(before * 2.0) != static_cast<int>(_phase * 2.0)) _noise = Random();
        return out;
    }
    void Reset() { _phase = 0.0; }

private:
    // Polynomial band-limited step: smooths the jump at phase 0 over one sample.
    static float Blep(double t, double dt) {
        if (dt <= 0) return 0.0f;
        if (t < dt) {
            t /= dt;
            return static_cast<float>(t + t - t * t - 1.0);
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return static_cast<float>(t * t + t + t + 1.0);
        }
        return 0.0f;
    }
    float Random() {
        _rng ^= _rng << 13;
        _rng ^= _rng >> 17;
        _rng ^= _rng << 5;
        return static_cast<float>(_rng) / 2147483648.0f - 1.0f;
    }
    double _phase = 0.0;
    float _noise = 0.0f;
    uint32_t _rng;
};

/// A resonant two-pole low-pass (state-variable form, run twice per sample so it
/// stays stable up to about a quarter of the sample rate); cutoff in Hz, resonance 0..1.
class ResonantLowPass {
public:
    float Run(float x, double cutoff, float resonance, int sampleRate) {
        if (cutoff != _cutoff || resonance != _resonance || sampleRate != _rate) Design(cutoff, resonance, sampleRate);
        for (int pass = 0; pass < 2; ++pass) {
            _low += _f * _band;
            const float high = x - _low - _damping * _band;
            _band += _f * high;
        }
        return _low;
    }

private:
    void Design(double cutoff, float resonance, int sampleRate) {
        _cutoff = cutoff;
        _resonance = resonance;
        _rate = sampleRate;
        _damping = 2.0f - 1.9f * std::clamp(resonance, 0.0f, 1.0f);
        // Above this coefficient the form blows up; keep a margin below it.
        const float limit = 0.9f * (std::sqrt(_damping * _damping + 4.0f) - _damping);
        const double w = 3.14159265358979323846 * std::max(0.0, cutoff) / (2.0 * sampleRate);
        _f = std::min(limit, static_cast<float>(2.0 * std::sin(std::min(w, 1.5))));
    }
    float _low = 0, _band = 0;
    float _f = 0, _damping = 2;
    double _cutoff = -1;
    float _resonance = -1;
    int _rate = 0;
};

/// A one-pole high-pass; cutoff in Hz.
class OnePoleHighPass {
public:
    float Run(float x, double cutoff, int sampleRate) {
        if (cutoff != _cutoff || sampleRate != _rate) {
            _cutoff = cutoff;
            _rate = sampleRate;
            const double rc = 1.0 / (2.0 * 3.14159265358979323846 * std::max(1.0, cutoff));
            _a = static_cast<float>(rc / (rc + 1.0 / sampleRate));
        }
        _y = _a * (_y + x - _x);
        _x = x;
        return _y;
    }

private:
    float _x = 0, _y = 0, _a = 0;
    double _cutoff = -1;
    int _rate = 0;
};

}  // namespace engine
