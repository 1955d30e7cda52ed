// kelvane: the game. Without flags it opens a window and plays; see the README for flags.
#include <CLI/CLI.hpp>

#include <SDL.h>

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "autoplay/Sim.h"
#include "autoplay/TitleAutoplay.h"
#include "engine/app/MainLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/QuietLibraries.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderService.h"
#include "frontend/bindings/TouchControls.h"
#include "fx/FeedbackOptions.h"

namespace {

// The window as the options see it: full screen and window sizes go to the real window.
class WindowScreen final : public engine::IScreen {
public:
    engine::Resolution currentResolution() const override {
        const engine::Vector2Int d = engine::Graphics::displayResolution();
        return {d.x, d.y, 60};
    }
    std::vector<engine::Resolution> resolutions() const override {
        std::vector<engine::Resolution> out;
        // Inserting at the front turns the list round: sizes that Graphics gives as A, B, C leave
        // here as C, B, A.
        for (engine::Vector2Int r : engine::Graphics::availableResolutions()) out.insert(out.begin(), {r.x, r.y, 60});
        return out;
    }
    int width() const override { return Size().x; }
    int height() const override { return Size().y; }
    bool fullScreen() const override { return engine::Graphics::fullscreen(); }
    void SetFullScreen(bool on) override { engine::Graphics::SetFullscreen(on); }
    void SetResolution(int width, int height, bool fullScreen) override {
        // The mode is switched only if it differs, and a windowed request then sets the size once
        // more, so the requested size is the last thing applied after leaving full screen.
        engine::Graphics::SetResolution(width, height);
        if (fullScreen != engine::Graphics::fullscreen()) engine::Graphics::SetFullscreen(fullScreen);
        if (!fullScreen) engine::Graphics::SetResolution(width, height);
    }

private:
    static engine::Vector2Int Size() {
        engine::RenderDevice* d = engine::Graphics::device();
        // Without a render device both sides read as 0, so callers must not divide by them
        // unchecked.
        return d ? d->outputSize() : engine::Vector2Int{0, 0};
    }
};

// Input and sound for the desktop: SDL's events reach the input system, the window
// and the quit request; sound goes to the default device (none when headless).
class DesktopService final : public engine::AppService {
public:
    /// The touch controls from the first frame (--touch).
    bool touch = false;
    /// Key or button taps played by the input script: a control path and a frame.
    std::vector<std::pair<std::string, long long>> taps;

    // Input is installed before the taps are queued and the event handler is added. The result is
    // true in every case, so the outcome of opening the sound device does not decide whether the
    // game starts.
    bool Start(const engine::AppConfig& config) override {
        auto& input = engine::InputSystem::Get();
        input.Install();
        for (const auto& [path, frame] : taps)
            input.script().At(frame, [path](engine::InputScript& s) { s.Tap(path); });
        _handler = input.AddEventHandler([](const SDL_Event& e) {
            // Quitting is only requested here; the event still goes on to Graphics like any other.
            if (e.type == SDL_QUIT) engine::Application::Quit();
            engine::Graphics::HandleEvent(e);
        });
        if (!config.headless) engine::AudioSystem::Get().OpenDevice();
        if (engine::Graphics::hasWindow()) engine::Screen::Install(&_window);
        kelvane::FeedbackOptions::Apply();
        if (touch) kelvane::TouchControls::forced = true;
        return true;
    }
    void Stop() override {
        // Cleared because the installed pointer leads to this object's own _window member.
        engine::Screen::Install(nullptr);
        engine::Http::Shutdown();
        engine::Preferences::SaveIfChanged();
        engine::AudioSystem::Get().CloseDevice();
        engine::InputSystem::Get().RemoveEventHandler(_handler);
    }

private:
    int _handler = -1;
    WindowScreen _window;
};

// Screenshots taken during a headless run: frames are drawn on a null device, as in
// any headless run, and only the frames asked for go through an offscreen one, whose
// software drawing would otherwise set the pace of the whole run.
class OffscreenForShots final : public engine::AppService {
public:
    bool wanted = false;
    bool Start(const engine::AppConfig& config) override {
        // Stands down when no shots were asked for, when there is a real window, or when
        // --screenshot is given. That is no failure: _offscreen stays null and Shoot then saves
        // from the current device.
        if (!wanted || !config.headless || !config.screenshot.empty()) return true;
        if (!engine::Graphics::CreateOffscreen(config.width, config.height)) return false;
        // Graphics creates this device and it is only borrowed here, while the null device is
        // owned. Drawing goes to the null one until Shoot asks for a picture.
        _offscreen = engine::Graphics::device();
        _null = std::make_unique<engine::NullRenderDevice>(config.width, config.height);
        Use(_null.get());
        return true;
    }
    void Stop() override {
        // The offscreen device is put back before the null device is destroyed; otherwise the
        // render system would keep a pointer to a deleted object.
        if (_offscreen) Use(_offscreen);
        _offscreen = nullptr;
        _null.reset();
    }
    // Saves one picture, with the offscreen device in place only for that call. The null device
    // returns even if writing failed, and the result is passed on afterwards.
    bool Shoot(const std::string& file) {
        if (!_offscreen) return engine::Graphics::SaveScreenshot(file);
        Use(_offscreen);
        const bool written = engine::Graphics::SaveScreenshot(file);
        Use(_null.get());
        return written;
    }

private:
    static void Use(engine::RenderDevice* device) {
        // Textures are reset at every switch, because those made for one device cannot be drawn
        // with another.
        engine::RenderSystem::Get().SetDevice(device);
        engine::RenderSystem::Get().ResetTextures();
    }
    engine::RenderDevice* _offscreen = nullptr;
    std::unique_ptr<engine::NullRenderDevice> _null;
};

// Whole-text number reads: "1/60xyz", "nan" or "-1" for a count are refused, not read
// as far as they make sense.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    // Parsing stops at the first character that does not fit, so "12x" ends before the x and is
    // refused, as are empty text and values too large for T. A refused text may still have changed
    // out (here to 12), so callers must test the result before using it.
    if (ec != std::errc() || stop != end) return false;
    // For floating-point types from_chars also accepts "inf" and "nan", which are turned down
    // here.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// Reads "1/60" or "0.0166" as seconds per frame; 0 when it is neither.
float ParseStep(const std::string& text) {
    const auto slash = text.find('/');
    float step = 0, over = 1;
    // Returning 0 can double as the failure mark because main accepts only steps above 0.
    if (slash == std::string::npos) return ParseWhole(text, step) ? step : 0;
    // "1/60" splits into 1 and 60 and gives about 0.0167. Only the first slash splits, so "1/60/2"
    // leaves "60/2" as the divisor, which ParseWhole refuses. A divisor of 0 is caught before the
    // division.
    if (!ParseWhole(text.substr(0, slash), step) || !ParseWhole(text.substr(slash + 1), over) || over == 0) return 0;
    return step / over;
}

// Prints the message and hands back 2, the exit code a refused command line gets elsewhere, so
// main can return the call directly.
int BadFlag(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 2;
}

// `kelvane sim --seeds N ...`: many headless bot runs of this same binary.
int Sim(int argc, char** argv) {
    CLI::App cli{"kelvane sim: plays many headless autoplay runs, one per seed, and sums them up in one table."};
    kelvane::Autoplay::SimOptions o;
    cli.add_option("--seeds", o.seeds, "Number of runs (seeds first-seed, first-seed + 1, ...)")->required()->check(CLI::Range(1, 100000));
    cli.add_option("--first-seed", o.firstSeed, "Seed of the first run");
    cli.add_option("--jobs", o.jobs, "Runs played at once (default: one per core)")->check(CLI::Range(1, 1024));
    cli.add_option("--csv", o.csv, "Where the table goes as CSV; the runs go beside it in NAME-runs.csv");
    cli.add_option("--timeout", o.timeoutSeconds, "Wall seconds a run may take before it is stopped and counted as failed")
        ->check(CLI::PositiveNumber);
    cli.add_option("--map", o.map, "Map to play, passed to every run");
    cli.add_option("--character", o.character, "Character to play, passed to every run");
    cli.add_option("--gun", o.gun, "Gun to play, passed to every run");
    cli.add_option("--darkness", o.darkness, "Darkness level, passed to every run");
    cli.add_option("--max-time", o.maxTime, "Run time after which every run is given up, passed to every run");
    cli.add_option("--save", o.save, "A save file every run starts from (a copy each), to play what it has unlocked");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a kind of ParseError, so it has to be caught first; exit prints
        // the help and gives a success code.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; its own code is dropped in favour of 2.
        cli.exit(e);
        return 2;
    }
    // Each run is this binary, wherever it was started from.
    std::string self = argv[0];
    char buffer[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    if (const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1); n > 0) self.assign(buffer, static_cast<size_t>(n));
    return kelvane::Autoplay::RunSim(self, o);
}

}  // namespace

int main(int argc, char** argv) {
    // Decided before any option is declared, as the simulation has its own set. Shifting by one
    // puts "sim" where the parser expects the program name, which it skips.
    if (argc > 1 && std::string(argv[1]) == "sim") return Sim(argc - 1, argv + 1);
    CLI::App cli{"Kelvane - survive the night."};
    engine::AppConfig config;
    config.contentDir = KELVANE_CONTENT_DIR;
    // Numbers are read as text and checked whole below: the parser's own conversions
    // wrap a negative seed and cut "1/60xyz" short.
    std::string seedText, framesText, maxTimeText;
    std::string fixedDt;
    cli.add_option("--content", config.contentDir, "Content folder");
    cli.add_option("--scene", config.scene, "Scene to start in (by name)");
    cli.add_flag("--headless", config.headless, "Run without a window or sound device");
    cli.add_option("--frames", framesText, "Stop after this many frames");
    cli.add_option("--seed", seedText, "Seed for a deterministic run (0 to 18446744073709551615)");
    cli.add_option("--fixed-dt", fixedDt, "Advance every frame by this many seconds (e.g. 1/60)");
    cli.add_option("--data-dir", config.dataDir, "Folder for saves and settings");
    cli.add_option("--screenshot", config.screenshot, "Write the last frame to this PNG file");
    cli.add_option("--width", config.width, "Window width")->check(CLI::Range(1, 16384));
    cli.add_option("--height", config.height, "Window height")->check(CLI::Range(1, 16384));
    cli.add_flag("--fullscreen", config.fullscreen, "Start in full screen");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Let the sound and display libraries' own messages through to the terminal");
    // Static because the main loop is given its address; the parser also writes --touch straight
    // into it.
    static DesktopService desktop;
    cli.add_flag("--touch", desktop.touch, "Show the touch controls from the start (the mouse works the stick)");
    std::vector<std::string> tapArgs;
    cli.add_option("--tap", tapArgs, "Tap a key or button at a frame, e.g. \"<Keyboard>/escape@200\" (repeatable)");
    bool autoplay = false;
    std::vector<std::string> shotArgs;
    cli.add_flag("--autoplay", autoplay, "Let the bot play the run and print a summary (fixed 1/60 steps unless --fixed-dt)");
    std::string botDevice = "keyboard";
    cli.add_option("--autoplay-device", botDevice, "With --autoplay: what the bot plays with, 'keyboard' (and mouse) or 'gamepad'")
        ->check(CLI::IsMember({"keyboard", "gamepad"}));
    bool undying = false;
    cli.add_flag("--undying", undying, "With --autoplay: the survivor cannot be hurt, so the run plays the whole map");
    cli.add_option("--max-time", maxTimeText, "With --autoplay: after this many seconds of run time the bot gives up through the pause menu");
    cli.add_option("--screenshot-at", shotArgs,
                   "With --autoplay: WHEN=FILE, WHEN being seconds of run time, 'levelup' (first level-up menu), 'hurt' (just after the first hurt), 'reload' (halfway through the first reload) or 'end'")
        ->take_all();
    int runs = 1;
    std::string character, gun, map;
    // The option handles are kept to tell a flag that was given from one left at its default:
    // "--runs 1" changes no value, yet *runsOpt is true.
    auto* runsOpt = cli.add_option("--runs", runs, "With --autoplay from the title: play this many runs in a row")
        ->check(CLI::PositiveNumber);
    auto* characterOpt = cli.add_option("--character", character, "With --autoplay from the title: the character to choose (default: the first)");
    auto* gunOpt = cli.add_option("--gun", gun, "With --autoplay from the title: the gun to choose (default: the first)");
    auto* mapOpt = cli.add_option("--map", map, "With --autoplay from the title: the map to choose (default: the first)");
    int darkness = 0;
    auto* darknessOpt = cli.add_option("--darkness", darkness,
                                       "With --autoplay: the darkness level to play, 0 to 15 (from the title: set on the mode screen, default 0)")
        ->check(CLI::Range(0, 15));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // Every refused command line exits 2, whatever kind of mistake it was.
        cli.exit(e);
        return 2;
    }
    // An empty text means the flag was absent and leaves the configured default alone. A negative
    // count parses as a number, so it needs its own test.
    if (!framesText.empty() && (!ParseWhole(framesText, config.frames) || config.frames < 0))
        return BadFlag("--frames needs a whole number of frames (0 or more), got '" + framesText + "'.");
    if (!seedText.empty()) {
        uint64_t seed = 0;
        // The unsigned type does the range check: "-1" and anything above the largest 64-bit value
        // fail to parse instead of wrapping round.
        if (!ParseWhole(seedText, seed))
            return BadFlag("--seed needs a whole number from 0 to 18446744073709551615, got '" + seedText + "'.");
        config.seed = seed;
    }
    engine::QuietLibraries::SetVerbose(verbose);
    if (!fixedDt.empty()) {
        config.fixedDt = ParseStep(fixedDt);
        // Also catches the 0 that ParseStep returns for unreadable text. Written as a negated
        // range, so a value that is not a number would be refused too.
        if (!(config.fixedDt > 0 && config.fixedDt < 1))
            return BadFlag("--fixed-dt needs a step between 0 and 1 seconds (e.g. 1/60 or 0.016), got '" + fixedDt + "'.");
    }
    // The -1 remains only when the flag is absent, since the check below refuses negative input.
    float maxTime = -1;
    if (!maxTimeText.empty() && (!ParseWhole(maxTimeText, maxTime) || maxTime < 0))
        return BadFlag("--max-time needs a number of seconds (0 or more), got '" + maxTimeText + "'.");
    for (const std::string& tap : tapArgs) {
        // Splits at the last @, so "<Keyboard>/escape@200" becomes the path "<Keyboard>/escape"
        // and frame 200, and an earlier @ would stay in the path.
        const auto at = tap.rfind('@');
        long long frame = -1;
        if (at == std::string::npos || !ParseWhole(tap.substr(at + 1), frame) || frame < 0)
            return BadFlag("--tap needs PATH@FRAME (e.g. \"<Keyboard>/escape@200\"), got '" + tap + "'.");
        const std::string path = tap.substr(0, at);
        // CheckPath answers with the reason a path is refused, or with empty text when it is
        // accepted, so a mistyped control ends the program before the game starts.
        if (std::string why = engine::InputScript::CheckPath(path); !why.empty())
            return BadFlag("--tap '" + tap + "': " + why + ".");
        desktop.taps.emplace_back(path, frame);
    }

    static OffscreenForShots offscreen;
    engine::MainLoop::AddService(&engine::RenderService::Instance());
    engine::MainLoop::AddService(&offscreen);
    engine::MainLoop::AddService(&desktop);
    if (!autoplay) {
        // Flags that only a bot run uses are refused instead of being silently ignored. The time
        // limit is tested as text, so "--max-time 0" counts as given.
        if (!shotArgs.empty() || !maxTimeText.empty() || undying || *runsOpt || *characterOpt || *gunOpt || *mapOpt ||
            *darknessOpt)
            return BadFlag(
                "--screenshot-at, --max-time, --undying, --runs, --character, --gun, --map and --darkness go with --autoplay.");
        return engine::MainLoop::Run(config);
    }

    // A bot run is a deterministic simulation: fixed steps, a seed, no waiting.
    if (config.fixedDt <= 0) config.fixedDt = 1.0f / 60.0f;
    config.unpaced = true;
    // Without --seed every bot run uses seed 1 and so repeats itself. A seed of 0 given on the
    // command line is kept, because the test is for a missing value and not for zero.
    if (!config.seed) config.seed = 1;
    kelvane::Autoplay::Options options;
    options.seed = *config.seed;
    options.maxSeconds = maxTime;
    options.undying = undying;
    options.bot.gamepad = botDevice == "gamepad";
    for (const std::string& arg : shotArgs) {
        // Splits at the first equals sign, so the file name may contain more of them:
        // "12.5=a=b.png" is a shot at 12.5 seconds into "a=b.png".
        const auto eq = arg.find('=');
        kelvane::Autoplay::Shot shot;
        if (eq == std::string::npos || !kelvane::Autoplay::Shot::Parse(arg.substr(0, eq), arg.substr(eq + 1), shot))
            return BadFlag("--screenshot-at needs WHEN=FILE with WHEN seconds, 'levelup', 'hurt', 'reload' or 'end', got '" + arg + "'.");
        options.shots.push_back(shot);
    }
    // Has to be set before the run begins, because OffscreenForShots::Start reads it to decide
    // whether to create its device.
    offscreen.wanted = !options.shots.empty();
    // The callback needs no capture, as offscreen is static and outlives the run.
    options.writeScreenshot = [](const std::string& file) { return offscreen.Shoot(file); };
    // From the title screen the bot walks the menus and may play several runs; a
    // battle started directly plays one run as it always has.
    const std::string startScene = config.scene.empty() ? std::string("TitleScreen") : config.scene;
    // Leaving --scene out and naming TitleScreen lead to the same branch.
    if (startScene == "TitleScreen") {
        kelvane::Autoplay::FrontEndOptions frontEnd;
        // The options are moved away here, which is fine because this branch returns before the
        // code below uses them.
        frontEnd.run = std::move(options);
        frontEnd.runs = runs;
        frontEnd.character = character;
        frontEnd.gun = gun;
        frontEnd.map = map;
        frontEnd.darkness = darkness;
        std::vector<kelvane::Autoplay::RunReport> reports;
        int code = kelvane::Autoplay::PlayFromTitle(config, std::move(frontEnd), reports, [](const kelvane::Autoplay::RunReport& r) {
            std::printf("%s\n%s\n", r.Line().c_str(), r.summary.Record().c_str());
            // Output to a pipe or file is buffered, so flushing after each report keeps finished
            // runs visible even if a later one ends the process early.
            std::fflush(stdout);
        });
        // Asking for 3 runs and getting 2 reports gives exit code 1, unless PlayFromTitle already
        // returned a code of its own, which is kept.
        if (static_cast<int>(reports.size()) < runs) {
            engine::Log::Error("Autoplay: {} of {} runs came back to the title screen.", reports.size(), runs);
            if (code == 0) code = 1;
        }
        // One run with logged errors is enough to fail the whole batch.
        for (const auto& r : reports)
            if (code == 0 && r.summary.errors > 0) code = 1;
        return code;
    }
    // These choices are made in the menus, which a directly started scene does not pass through.
    // Darkness is not in the list because it can be set on this path too.
    if (*runsOpt || *characterOpt || *gunOpt || *mapOpt) {
        engine::Log::Error("--runs, --character, --gun and --map need the title screen as the start scene.");
        return 2;
    }
    // Copied only when the flag was given, so "--darkness 0" sets level 0 while leaving it out
    // keeps the default in Options.
    if (*darknessOpt) options.darkness = darkness;
    kelvane::Autoplay::Summary summary;
    int code = kelvane::Autoplay::Play(config, std::move(options), summary);
    std::printf("%s\n%s\n", summary.Line().c_str(), summary.Record().c_str());
    std::fflush(stdout);
    // An error logged anywhere in the run fails it, up to the last write at exit.
    if (code == 0 && summary.errors > 0) code = 1;
    return code;
}
