#pragma once
// The main loop: loads the project settings and the first scene, then runs frames
// until quit, a frame limit, or a fatal start-up error.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppConfig {
    std::string contentDir = "content";
    std::string scene;               // first scene by name; empty = the first in the list
    bool headless = false;           // no window, no audio device
    long long frames = -1;           // stop after this many frames (-1 = run until quit)
    std::optional<uint64_t> seed;    // seeds the shared random generator
    float fixedDt = 0.0f;            // > 0: every frame advances by exactly this much
    std::string dataDir;             // where saves and settings live (empty = default)
    std::string screenshot;          // write the last frame here as PNG
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool unpaced = false;            // a window draws as fast as it can: no vsync, no frame cap
};

/// Something the app starts before the first scene and stops after the last frame:
/// the renderer, input, audio and the game's own services.
class AppService {
public:
    virtual ~AppService() = default;
    /// Returns false (having logged why) when the app cannot run without it.
    virtual bool Start(const AppConfig& config) = 0;
    virtual void Stop() {}
    /// Called after the last frame when a screenshot was asked for.
    virtual bool WriteScreenshot(const std::string&) { return false; }
};

class MainLoop {
public:
    /// Services start in the order added and stop in reverse.
    static void AddService(AppService* service);
    /// Runs the game; returns the process exit code.
    static int Run(const AppConfig& config);
    /// Called once per frame after the frame ran (the autoplay bot, frame pacing).
    static void AddFrameHook(std::function<void()> hook);
    static const AppConfig& config();
};

}  // namespace engine
