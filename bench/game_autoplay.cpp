// The whole night played by the autoplay bot, headless and unpaced, as the game
// binary's --autoplay --undying runs it: wall time of the run, with the peak number of
// live enemies and the peak resident memory of the process as counters. The survivor
// is kept unhurt so every run plays the map's whole schedule up to the dawn, whatever
// the bot's luck against the horde.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "autoplay/Autoplay.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderService.h"

using namespace kelvane;

namespace {

void BM_AutoplayWholeNight(benchmark::State& state) {
    engine::MainLoop::AddService(&engine::RenderService::Instance());
    Autoplay::Summary summary;
    for (auto _ : state) {
        engine::Runtime::Get().Reset();
        engine::InputSystem::Get().Install();
        engine::AppConfig config;
        config.contentDir = KELVANE_CONTENT_DIR;
        config.scene = "Battle";
        config.headless = true;
        config.fixedDt = 1.0f / 60.0f;
        config.seed = 1;
        // Twenty minutes of frames: far past the night's end, so only a hang stops it.
        config.frames = 20 * 60 * 60;
        Autoplay::Options options;
        options.seed = 1;
        options.undying = true;
        if (Autoplay::Play(config, options, summary) != 0 || summary.errors > 0) state.SkipWithError(summary.Line().c_str());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["seconds_survived"] = summary.secondsSurvived;
    state.counters["kills"] = summary.kills;
    state.counters["level"] = summary.level;
    state.counters["peak_live_enemies"] = summary.peakEnemies;
    state.counters["frames"] = static_cast<double>(summary.frames);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetLabel(summary.outcome);
}
BENCHMARK(BM_AutoplayWholeNight)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
