// kelvane: the game. Without flags it opens a window and plays; see the README for flags.
#include <CLI/CLI.hpp>

#include <SDL.h>

#include "engine/app/MainLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderService.h"

namespace {

// Input and sound for the desktop: SDL's events reach the input system, the window
// and the quit request; sound goes to the default device (none when headless).
class DesktopService final : public engine::AppService {
public:
    bool Start(const engine::AppConfig& config) override {
        auto& input = engine::InputSystem::Get();
        input.Install();
        _handler = input.AddEventHandler([](const SDL_Event& e) {
            if (e.type == SDL_QUIT) engine::Application::Quit();
            engine::Graphics::HandleEvent(e);
        });
        if (!config.headless) engine::AudioSystem::Get().OpenDevice();
        return true;
    }
    void Stop() override {
        engine::Http::Shutdown();
        engine::Preferences::SaveIfChanged();
        engine::AudioSystem::Get().CloseDevice();
        engine::InputSystem::Get().RemoveEventHandler(_handler);
    }

private:
    int _handler = -1;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Kelvane - survive the night."};
    engine::AppConfig config;
    config.contentDir = KELVANE_CONTENT_DIR;
    uint64_t seed = 0;
    std::string fixedDt;
    cli.add_option("--content", config.contentDir, "Content folder");
    cli.add_option("--scene", config.scene, "Scene to start in (by name)");
    cli.add_flag("--headless", config.headless, "Run without a window or sound device");
    cli.add_option("--frames", config.frames, "Stop after this many frames");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed for a deterministic run");
    cli.add_option("--fixed-dt", fixedDt, "Advance every frame by this many seconds (e.g. 1/60)");
    cli.add_option("--data-dir", config.dataDir, "Folder for saves and settings");
    cli.add_option("--screenshot", config.screenshot, "Write the last frame to this PNG file");
    cli.add_option("--width", config.width, "Window width");
    cli.add_option("--height", config.height, "Window height");
    cli.add_flag("--fullscreen", config.fullscreen, "Start in full screen");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*seedOpt) config.seed = seed;
    if (!fixedDt.empty()) {
        // Accepts "0.0166" or "1/60".
        auto slash = fixedDt.find('/');
        try {
            config.fixedDt = slash == std::string::npos
                                 ? std::stof(fixedDt)
                                 : std::stof(fixedDt.substr(0, slash)) / std::stof(fixedDt.substr(slash + 1));
        } catch (...) {
            config.fixedDt = 0;
        }
        if (!(config.fixedDt > 0 && config.fixedDt < 1)) {
            engine::Log::Error("--fixed-dt needs a step between 0 and 1 seconds, got '{}'.", fixedDt);
            return 2;
        }
    }
    static DesktopService desktop;
    engine::MainLoop::AddService(&engine::RenderService::Instance());
    engine::MainLoop::AddService(&desktop);
    return engine::MainLoop::Run(config);
}
