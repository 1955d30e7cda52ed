#pragma once
// Decoded or synthesized sound: interleaved float samples in [-1, 1]. Shared between
// the clip asset and the voices that play it, so a voice never outlives its samples.
#include <cstddef>
#include <vector>

namespace engine {

struct ClipData {
    std::vector<float> samples;  // interleaved, channels per frame
    int channels = 1;
    int frequency = 44100;  // frames per second

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    /// Seconds at normal pitch.
    double length() const { return frequency > 0 ? static_cast<double>(frames()) / frequency : 0.0; }
};

}  // namespace engine
