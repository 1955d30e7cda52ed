#include "autoplay/Autoplay.h"

#include "core/PauseController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "enemies/MapData.h"
#include "enemies/MapInitializer.h"
#include "meta/Loadout.h"

namespace kelvane::Autoplay {

namespace {
// The main loop keeps its frame hooks for the whole process, so one hook serves
// every run and follows whichever is playing.
AutoplayRun* gCurrent = nullptr;
}  // namespace

void ReadyProcessForRun() {
    engine::AssetDatabase::Clear();
    BoolToggle& paused = PauseController::_isPaused;
    while (paused.GetFlipAmount() > 0) paused.UnFlip();
    while (paused.GetFlipAmount() < 0) paused.Flip();
}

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
    ReadyProcessForRun();
    const int errorsBefore = engine::Log::ErrorCount();
    const int darkness = options.darkness;
    AutoplayRun run(std::move(options));
    gCurrent = &run;
    // A darkness needs a chosen map: the battle's own, picked as the map screen would
    // before the scene's first frame applies it.
    auto& loaded = engine::SceneManager::sceneLoaded;
    const size_t hook = loaded.size();
    if (darkness >= 0)
        loaded.push_back([darkness](engine::Scene&) {
            if (SelectedMap::MapData) return;
            if (const MapInitializer* init = engine::FindObjectOfType<MapInitializer>()) {
                SelectedMap::MapData = init->defaultMap;
                Loadout::difficultyLevel = darkness;
            }
        });
    const int code = engine::MainLoop::Run(config);
    if (loaded.size() > hook) loaded.resize(hook);
    gCurrent = nullptr;
    summary = run.summary();
    if (code == 0) {
        if (!run.sawRun()) engine::Log::Error("Autoplay: the scene has no run to play (no GameController in it).");
        for (const Shot& shot : run.shots())
            if (!shot.taken)
                engine::Log::Error("Autoplay: the screenshot '{}' was never taken; the run ended at {:.1f} s of run time.",
                                   shot.file, summary.secondsSurvived);
    }
    // The services write their files (preferences) as the loop ends, after the run
    // finished: their failures count against the run too.
    summary.errors = engine::Log::ErrorCount() - errorsBefore;
    return code;
}

}  // namespace kelvane::Autoplay
