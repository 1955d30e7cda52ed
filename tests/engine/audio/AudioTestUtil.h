#pragma once
// Small measurements on rendered sound for the audio tests.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audio_test {

inline constexpr double kTwoPi = 6.283185307179586;

inline std::unique_ptr<engine::AudioClip> Sine(double hz, double seconds, int rate = 48000, float amp = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amp * static_cast<float>(std::sin(kTwoPi * hz * i / rate));
    return std::make_unique<engine::AudioClip>("sine", std::move(s), 1, rate);
}

/// RMS of one channel of interleaved samples, skipping the first `skip` frames.
inline double Rms(const std::vector<float>& s, int channels, int channel = 0, size_t skip = 0) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = skip * channels + channel; i < s.size(); i += channels, ++n) sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

/// Frequency estimated from upward zero crossings of one channel.
inline double Frequency(const std::vector<float>& s, int channels, int rate, int channel = 0) {
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = channels + channel; i < s.size(); i += channels) {
        if (s[i - channels] <= 0 && s[i] > 0) {
            if (crossings == 0) first = i / channels;
            last = i / channels;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * double(rate) / double(last - first) : 0.0;
}

inline float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

}  // namespace audio_test
