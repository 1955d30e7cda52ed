// Cost of mixing one device block (1024 frames at 48 kHz, about 21 ms of sound) with
// many voices, and of synthesizing content at load time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/Files.h"

using namespace engine;

namespace {
std::shared_ptr<const ClipData> Tone(int rate) {
    auto d = std::make_shared<ClipData>();
    d->frequency = rate;
    d->samples.resize(static_cast<size_t>(rate));
    for (size_t i = 0; i < d->samples.size(); ++i) d->samples[i] = 0.1f * std::sin(0.05f * static_cast<float>(i));
    return d;
}

// Voices at mixed pitches (resampled); the second argument sends them all through the
// low-pass filter, as the music is while a menu is open.
void MixBlock(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const bool filtered = state.range(1) != 0;
    Mixer mixer(48000);
    auto clip = Tone(44100);
    for (int i = 0; i < voices; ++i) {
        VoiceSettings s;
        s.pitch = 0.8f + 0.01f * static_cast<float>(i % 40);
        s.volume = 0.05f;
        s.loop = true;
        s.lowPass = filtered;
        s.cutoffFrequency = 1200.0f;
        mixer.Play(clip, s);
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * voices);
    // Seconds of sound mixed per second of work: 100 means mixing costs 1% of a core.
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1024.0 / 48000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(MixBlock)->ArgsProduct({{1, 16, 64, 128}, {0, 1}})->ArgNames({"voices", "filtered"});

void RenderContent(benchmark::State& state, const char* file) {
    const std::string path = std::string(KELVANE_CONTENT_DIR) + "/audio/" + file;
    for (auto _ : state) {
        auto clip = AudioClip::LoadFile(path);
        if (!clip) {
            state.SkipWithError("content file did not load");
            return;
        }
        benchmark::DoNotOptimize(clip->data().data());
    }
}
BENCHMARK_CAPTURE(RenderContent, shoot_effect, "sfx/shoot.sfx.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RenderContent, battle_theme, "music/battle.music.json")->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
