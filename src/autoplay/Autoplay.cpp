#include "autoplay/Autoplay.h"

#include "engine/platform/Application.h"

namespace kelvane::Autoplay {

namespace {
// The main loop keeps its frame hooks for the whole process, so one hook serves
// every run and follows whichever is playing.
AutoplayRun* gCurrent = nullptr;
}  // namespace

int Play(const engine::AppConfig& config, Options options, Summary& summary) {
    static const bool hooked = [] {
        engine::MainLoop::AddFrameHook([] {
            if (!gCurrent) return;
            gCurrent->Begin();
            gCurrent->AfterFrame();
            if (gCurrent->finished()) engine::Application::Quit();
        });
        return true;
    }();
    (void)hooked;
    AutoplayRun run(std::move(options));
    gCurrent = &run;
    const int code = engine::MainLoop::Run(config);
    gCurrent = nullptr;
    summary = run.summary();
    return code;
}

}  // namespace kelvane::Autoplay
