/*
 * Owns the render device and, for windowed output, the SDL window behind it. Each Create function
 * first shuts down what was there, builds its device and passes it to Install, which hands it to
 * the render system. One shared state also holds the window size, full-screen flag and frame limit
 * that the resolution and pacing functions work from. The main loop's part is to pass on SDL
 * events and to call WaitForNextFrame; screenshots render a frame of their own and read it back.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/QuietLibraries.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/Text.h"

namespace engine {

namespace {

struct State {
    std::unique_ptr<RenderDevice> device;
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    bool fullscreen = false;
    bool vsync = false;
    int maxFps = 60;
    Vector2Int windowedSize{1280, 720};
    std::chrono::steady_clock::time_point nextFrame{};
};

State& G() {
    static State s;
    return s;
}

void Install(std::unique_ptr<RenderDevice> device) {
    State& s = G();
    // The render system was given a raw pointer, so it lets go before the assignment below
    // destroys the old device.
    RenderSystem::Get().SetDevice(nullptr);
    s.device = std::move(device);
    RenderSystem::Get().SetDevice(s.device.get());
    Fonts::Init();
}

}  // namespace

// On failure whatever was opened is closed again and no device is left, so the caller can go on to
// create another kind.
bool Graphics::CreateWindowed(const GraphicsOptions& o) {
    Shutdown();
    State& s = G();
    std::string failure;
    {
        QuietLibraries quiet;
        if (!s.videoStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failure = std::string("no video: ") + SDL_GetError();
        else s.videoStarted = true;
        // Without a display SDL falls back to drivers that show nothing; a window nobody
        // can see is no window (unless those drivers were asked for by name).
        const char* driver = s.videoStarted ? SDL_GetCurrentVideoDriver() : nullptr;
        // SDL_VIDEODRIVER set to any value skips this test.
        if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !std::getenv("SDL_VIDEODRIVER"))
            failure = std::string("no display (SDL found only its ") + driver + " driver)";
        if (failure.empty()) {
            // SDL reads this hint when a texture is created, so it is set before the device
            // exists.
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            const std::string& title = o.title.empty() ? ProjectSettings::productName() : o.title;
            s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
            if (!s.window) failure = std::string("no window: ") + SDL_GetError();
        }
    }
    if (!failure.empty()) {
        Log::Info("Display: {}", failure);
        Shutdown();
        return false;
    }
    auto dev = SdlRenderDevice::CreateForWindow(s.window, o.vsync);
    if (!dev) {
        Shutdown();
        return false;
    }
    // What the device got, not what was asked for: WaitForNextFrame leaves the pacing to vsync
    // when this is true.
    s.vsync = dev->vsyncActive();
    s.fullscreen = o.fullscreen;
    s.windowedSize = {o.width, o.height};
    // 0 means no cap, and negative limits become 0.
    s.maxFps = std::max(0, o.maxFramesPerSecond);
    if (o.vsync && !s.vsync) Log::Info("Vsync unavailable; capping at {} frames per second", s.maxFps);
    Install(std::move(dev));
    return true;
}

// The old device is gone before the new one is tried, so a false result leaves none.
bool Graphics::CreateOffscreen(int width, int height) {
    Shutdown();
    auto dev = SdlRenderDevice::CreateOffscreen(width, height);
    if (!dev) return false;
    G().vsync = false;
    G().maxFps = 0;  // offscreen frames are not paced
    Install(std::move(dev));
    return true;
}

void Graphics::CreateNull(int width, int height) {
    Shutdown();
    G().vsync = false;
    G().maxFps = 0;
    Install(std::make_unique<NullRenderDevice>(width, height));
}

// The order matters: the render system lets go of the device, then the device is freed, and the
// window it draws to goes last. Does nothing to a window or device that is not there.
void Graphics::Shutdown() {
    State& s = G();
    RenderSystem::Get().SetDevice(nullptr);
    s.device.reset();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    // Video stays up once started: reopening a window (tests, mode changes) is then cheap,
    // and the drivers' libraries are not unloaded under anything still pointing into them.
}

RenderDevice* Graphics::device() { return G().device.get(); }
bool Graphics::hasWindow() { return G().window != nullptr; }

void Graphics::SetResolution(int width, int height) {
    State& s = G();
    s.windowedSize = {std::max(width, 1), std::max(height, 1)};
    // Without a window, or in full screen, the size is only remembered; SetFullscreen(false)
    // applies it.
    if (!s.window || s.fullscreen) return;
    SDL_SetWindowSize(s.window, s.windowedSize.x, s.windowedSize.y);
    SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Graphics::SetFullscreen(bool on) {
    State& s = G();
    // Set before the calls below: SetResolution returns early while it is true, and HandleEvent
    // needs it to ignore the full-screen size.
    s.fullscreen = on;
    if (!s.window) return;
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("Full screen switch failed: {}", SDL_GetError());
    if (!on) SetResolution(s.windowedSize.x, s.windowedSize.y);
}

bool Graphics::fullscreen() { return G().fullscreen; }

Vector2Int Graphics::displayResolution() {
    State& s = G();
    SDL_DisplayMode mode;
    // SDL gives a negative index on error, which max turns into the first display.
    if (s.window && SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(s.window)), &mode) == 0)
        return {mode.w, mode.h};
    return s.device ? s.device->outputSize() : Vector2Int{1280, 720};
}

std::vector<Vector2Int> Graphics::availableResolutions() {
    std::vector<Vector2Int> out;
    State& s = G();
    const Vector2Int desktop = displayResolution();
    if (s.window) {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(s.window));
        for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w > desktop.x || m.h > desktop.y) continue;
            // SDL can list one size several times, for example per refresh rate, so repeats are
            // dropped.
            if (std::find(out.begin(), out.end(), Vector2Int{m.w, m.h}) == out.end()) out.push_back({m.w, m.h});
        }
    }
    if (out.empty()) {
        // No mode list (offscreen, some drivers): the usual 16:9 sizes that fit.
        for (Vector2Int r : {Vector2Int{3840, 2160}, {2560, 1440}, {1920, 1080}, {1600, 900}, {1280, 720}, {960, 540}})
            if (r.x <= desktop.x && r.y <= desktop.y) out.push_back(r);
        // A 1920 x 1080 desktop keeps four of the sizes above; an 800 x 600 one keeps none, so its
        // own size is offered and the list is never empty.
        if (out.empty()) out.push_back(desktop);
    }
    std::sort(out.begin(), out.end(), [](Vector2Int a, Vector2Int b) { return a.x * a.y > b.x * b.y; });
    return out;
}

void Graphics::HandleEvent(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    State& s = G();
    // In full screen the event carries the full-screen size, which would overwrite the size to
    // return to.
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !s.fullscreen) s.windowedSize = {e.window.data1, e.window.data2};
    // The render system reads the output size every frame, so nothing else to do.
}

bool Graphics::vsyncActive() { return G().vsync; }

void Graphics::WaitForNextFrame() {
    State& s = G();
    if (s.vsync || s.maxFps <= 0) return;
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::nanoseconds(1'000'000'000LL / s.maxFps);
    const auto now = clock::now();
    // At 60 frames per second the period is about 16.7 ms: a deadline of 100 ms met at 130 is more
    // than one period late, so counting restarts at 130.
    if (s.nextFrame < now - period) s.nextFrame = now;  // fell behind: don't try to catch up
    // Counts from the last deadline, not from now, so small delays do not add up: due at 100 ms
    // and called at 105, the next frame is due at 116.7.
    s.nextFrame += period;
    if (s.nextFrame > now) std::this_thread::sleep_until(s.nextFrame);
}

bool Graphics::WritePNG(const std::string& file, const std::vector<uint32_t>& rgba, int width, int height) {
    // With too few pixels SDL would read past the end of the vector.
    if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) || width <= 0 || height <= 0) return false;
    // The surface borrows the vector's memory without copying, so rgba must outlive it, and
    // SDL_FreeSurface leaves those pixels alone. RGBA32 means bytes in the order R, G, B, A on any
    // machine.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) {
        Log::Error("Screenshot surface failed: {}", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surf, file.c_str()) == 0;
    if (!ok) Log::Error("Cannot write {}: {}", file, IMG_GetError());
    SDL_FreeSurface(surf);
    return ok;
}

bool Graphics::SaveScreenshot(const std::string& file) {
    RenderDevice* d = device();
    if (!d || !d->producesPixels()) {
        Log::Error("No pixels to write to {}: the renderer is headless", file);
        return false;
    }
    RenderSystem::Get().RenderFrame(false);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    // Read before Present, because SDL leaves the back buffer's content undefined afterwards.
    if (!d->ReadPixels(px, w, h)) return false;
    d->Present();
    return WritePNG(file, px, w, h);
}

}  // namespace engine
