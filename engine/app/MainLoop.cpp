/*
 * Carries a run from configuration to exit code: paths and settings are set, services start, the
 * first scene loads, frames run, and then everything is torn down again. Services, hooks and the
 * config sit in one shared state object, so services are to be registered before Run walks the
 * list to start them. The exit code is 2 for settings or scene trouble, 3 for a service that fails
 * to start and 4 for a missing screenshot. Once services have started, the later exits stop them
 * too.
 */
#include "engine/app/MainLoop.h"

#include <chrono>
#include <thread>

#include "engine/assets/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct AppState {
    std::vector<AppService*> services;
    std::vector<std::function<void()>> frameHooks;
    AppConfig config;
};

// A function-local static is built on first use, so registration works even from another file's
// static initialiser.
AppState& State() {
    static AppState s;
    return s;
}

}  // namespace

void MainLoop::AddService(AppService* service) { State().services.push_back(service); }
void MainLoop::AddFrameHook(std::function<void()> hook) { State().frameHooks.push_back(std::move(hook)); }
const AppConfig& MainLoop::config() { return State().config; }

int MainLoop::Run(const AppConfig& config) {
    AppState& st = State();
    st.config = config;
    // A quit request left over from an earlier run in this process would end the loop before its
    // first frame.
    Application::ClearQuitRequest();
    Application::SetHeadless(config.headless);
    if (config.seed) Random::InitState(*config.seed);

    AssetDatabase::SetContentRoot(config.contentDir);
    Paths::SetContentDir(config.contentDir);
    if (!config.dataDir.empty()) Paths::SetDataDirOverride(config.dataDir);
    if (!ProjectSettings::Load(config.contentDir + "/settings/project.json")) return 2;
    Runtime& rt = Runtime::Get();
    rt.SetSceneLoader([](Scene& scene, const std::string& path) { return AssetDatabase::LoadSceneInto(scene, path); });

    size_t started = 0;
    auto stopServices = [&] {
        // Counts down from started, so 2 stops service 1 and then 0. A service whose Start failed
        // is not stopped, because started still equals its index.
        for (size_t i = started; i-- > 0;) st.services[i]->Stop();
    };
    for (; started < st.services.size(); ++started) {
        if (!st.services[started]->Start(config)) {
            stopServices();
            return 3;
        }
    }

    const auto& list = SceneManager::buildList();
    std::string name = config.scene.empty() ? ProjectSettings::startScene() : config.scene;
    std::string path;
    int index = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        // With no scene named in the config or the settings, the first list entry matches.
        if (name.empty() || list[i].name == name) {
            name = list[i].name;
            path = list[i].path;
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        Log::Error("Scene '{}' is not in the scene list of settings/project.json.", name);
        stopServices();
        return 2;
    }
    if (!rt.LoadSceneNow(name, path, index)) {
        Log::Error("The scene '{}' could not be loaded; see the messages above.", name);
        rt.ClearScenes();
        stopServices();
        ResetRegistry::ResetAll();
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; !Application::quitRequested() && (config.frames < 0 || frame < config.frames); ++frame) {
        float dt;
        if (config.fixedDt > 0) {
            dt = config.fixedDt;
        } else {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // The first frame has no previous frame to measure against, so it gets 1/60 s, as does
            // a frame in which the clock did not advance.
            if (frame == 0 || dt <= 0) dt = 1.0f / 60.0f;
        }
        rt.Frame(dt);
        for (auto& hook : st.frameHooks) hook();
    }

    int code = 0;
    if (!config.screenshot.empty()) {
        bool written = false;
        // Once one service has written the file, the short-circuit keeps the rest from being
        // asked.
        for (AppService* s : st.services) written = written || s->WriteScreenshot(config.screenshot);
        if (!written) {
            Log::Error("No screenshot was written to '{}' (is a renderer running?).", config.screenshot);
            code = 4;
        }
    }
    // The services write what the run changed (preferences) before the globals go back
    // to where a fresh process has them.
    rt.ClearScenes();
    stopServices();
    ResetRegistry::ResetAll();
    return code;
}

}  // namespace engine
