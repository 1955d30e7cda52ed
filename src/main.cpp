// kelvane: the game. Without flags it opens a window and plays; see the README for flags.
#include <CLI/CLI.hpp>

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "autoplay/TitleAutoplay.h"
#include "engine/app/MainLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderService.h"

namespace {

// Input and sound for the desktop: SDL's events reach the input system, the window
// and the quit request; sound goes to the default device (none when headless).
class DesktopService final : public engine::AppService {
public:
    /// Key or button taps "PATH@FRAME" ("<Keyboard>/escape@200") played by the input script.
    std::vector<std::string> taps;

    bool Start(const engine::AppConfig& config) override {
        auto& input = engine::InputSystem::Get();
        input.Install();
        for (const std::string& tap : taps) {
            const auto at = tap.rfind('@');
            long long frame = -1;
            try {
                if (at != std::string::npos) frame = std::stoll(tap.substr(at + 1));
            } catch (...) {
            }
            if (frame < 0) {
                engine::Log::Error("--tap needs PATH@FRAME, got '{}'.", tap);
                return false;
            }
            const std::string path = tap.substr(0, at);
            input.script().At(frame, [path](engine::InputScript& s) { s.Tap(path); });
        }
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

// Screenshots taken during a headless run: frames are drawn on a null device, as in
// any headless run, and only the frames asked for go through an offscreen one, whose
// software drawing would otherwise set the pace of the whole run.
class OffscreenForShots final : public engine::AppService {
public:
    bool wanted = false;
    bool Start(const engine::AppConfig& config) override {
        if (!wanted || !config.headless || !config.screenshot.empty()) return true;
        if (!engine::Graphics::CreateOffscreen(config.width, config.height)) return false;
        _offscreen = engine::Graphics::device();
        _null = std::make_unique<engine::NullRenderDevice>(config.width, config.height);
        Use(_null.get());
        return true;
    }
    void Stop() override {
        if (_offscreen) Use(_offscreen);
        _offscreen = nullptr;
        _null.reset();
    }
    bool Shoot(const std::string& file) {
        if (!_offscreen) return engine::Graphics::SaveScreenshot(file);
        Use(_offscreen);
        const bool written = engine::Graphics::SaveScreenshot(file);
        Use(_null.get());
        return written;
    }

private:
    static void Use(engine::RenderDevice* device) {
        engine::RenderSystem::Get().SetDevice(device);
        engine::RenderSystem::Get().ResetTextures();
    }
    engine::RenderDevice* _offscreen = nullptr;
    std::unique_ptr<engine::NullRenderDevice> _null;
};

// Reads "1/60" or "0.0166" as seconds per frame; 0 when it is neither.
float ParseStep(const std::string& text) {
    auto slash = text.find('/');
    try {
        return slash == std::string::npos ? std::stof(text)
                                          : std::stof(text.substr(0, slash)) / std::stof(text.substr(slash + 1));
    } catch (...) {
        return 0;
    }
}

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
    static DesktopService desktop;
    cli.add_option("--tap", desktop.taps, "Tap a key or button at a frame, e.g. \"<Keyboard>/escape@200\" (repeatable)");
    bool autoplay = false;
    float maxTime = -1;
    std::vector<std::string> shotArgs;
    cli.add_flag("--autoplay", autoplay, "Let the bot play the run and print a summary (fixed 1/60 steps unless --fixed-dt)");
    std::string botDevice = "keyboard";
    cli.add_option("--autoplay-device", botDevice, "With --autoplay: what the bot plays with, 'keyboard' (and mouse) or 'gamepad'")
        ->check(CLI::IsMember({"keyboard", "gamepad"}));
    bool undying = false;
    cli.add_flag("--undying", undying, "With --autoplay: the survivor cannot be hurt, so the run plays the whole map");
    cli.add_option("--max-time", maxTime, "With --autoplay: after this many seconds of run time the bot gives up through the pause menu");
    cli.add_option("--screenshot-at", shotArgs,
                   "With --autoplay: WHEN=FILE, WHEN being seconds of run time, 'levelup' (first level-up menu) or 'end'")
        ->take_all();
    int runs = 1;
    std::string character, gun, map;
    auto* runsOpt = cli.add_option("--runs", runs, "With --autoplay from the title: play this many runs in a row")
        ->check(CLI::PositiveNumber);
    auto* characterOpt = cli.add_option("--character", character, "With --autoplay from the title: the character to choose (default: the first)");
    auto* gunOpt = cli.add_option("--gun", gun, "With --autoplay from the title: the gun to choose (default: the first)");
    auto* mapOpt = cli.add_option("--map", map, "With --autoplay from the title: the map to choose (default: the first)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*seedOpt) config.seed = seed;
    if (!fixedDt.empty()) {
        config.fixedDt = ParseStep(fixedDt);
        if (!(config.fixedDt > 0 && config.fixedDt < 1)) {
            engine::Log::Error("--fixed-dt needs a step between 0 and 1 seconds, got '{}'.", fixedDt);
            return 2;
        }
    }

    static OffscreenForShots offscreen;
    engine::MainLoop::AddService(&engine::RenderService::Instance());
    engine::MainLoop::AddService(&offscreen);
    engine::MainLoop::AddService(&desktop);
    if (!autoplay) {
        if (!shotArgs.empty() || maxTime >= 0 || undying || *runsOpt || *characterOpt || *gunOpt || *mapOpt) {
            engine::Log::Error("--screenshot-at, --max-time, --undying, --runs, --character, --gun and --map go with --autoplay.");
            return 2;
        }
        return engine::MainLoop::Run(config);
    }

    // A bot run is a deterministic simulation: fixed steps, a seed, no waiting.
    if (config.fixedDt <= 0) config.fixedDt = 1.0f / 60.0f;
    if (!config.seed) config.seed = 1;
    kelvane::Autoplay::Options options;
    options.seed = *config.seed;
    options.maxSeconds = maxTime;
    options.undying = undying;
    options.bot.gamepad = botDevice == "gamepad";
    for (const std::string& arg : shotArgs) {
        const auto eq = arg.find('=');
        kelvane::Autoplay::Shot shot;
        if (eq == std::string::npos || !kelvane::Autoplay::Shot::Parse(arg.substr(0, eq), arg.substr(eq + 1), shot)) {
            engine::Log::Error("--screenshot-at needs WHEN=FILE with WHEN seconds, 'levelup' or 'end', got '{}'.", arg);
            return 2;
        }
        options.shots.push_back(shot);
    }
    offscreen.wanted = !options.shots.empty();
    options.writeScreenshot = [](const std::string& file) { return offscreen.Shoot(file); };
    // From the title screen the bot walks the menus and may play several runs; a
    // battle started directly plays one run as it always has.
    const std::string startScene = config.scene.empty() ? std::string("TitleScreen") : config.scene;
    if (startScene == "TitleScreen") {
        kelvane::Autoplay::FrontEndOptions frontEnd;
        frontEnd.run = std::move(options);
        frontEnd.runs = runs;
        frontEnd.character = character;
        frontEnd.gun = gun;
        frontEnd.map = map;
        std::vector<kelvane::Autoplay::RunReport> reports;
        int code = kelvane::Autoplay::PlayFromTitle(config, std::move(frontEnd), reports, [](const kelvane::Autoplay::RunReport& r) {
            std::printf("%s\n", r.Line().c_str());
            std::fflush(stdout);
        });
        if (static_cast<int>(reports.size()) < runs) {
            engine::Log::Error("Autoplay: {} of {} runs came back to the title screen.", reports.size(), runs);
            if (code == 0) code = 1;
        }
        for (const auto& r : reports)
            if (code == 0 && r.summary.errors > 0) code = 1;
        return code;
    }
    if (*runsOpt || *characterOpt || *gunOpt || *mapOpt) {
        engine::Log::Error("--runs, --character, --gun and --map need the title screen as the start scene.");
        return 2;
    }
    kelvane::Autoplay::Summary summary;
    int code = kelvane::Autoplay::Play(config, std::move(options), summary);
    std::printf("%s\n", summary.Line().c_str());
    std::fflush(stdout);
    // An error logged anywhere in the run fails it.
    if (code == 0 && summary.errors > 0) code = 1;
    return code;
}
