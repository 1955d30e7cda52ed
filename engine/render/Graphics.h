#pragma once
// What the app needs from rendering: make the window (or an offscreen surface, or
// nothing), change resolution and full screen at run time, pace frames, and write
// screenshots. The input module owns SDL_PollEvent and forwards window events here.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

union SDL_Event;

namespace engine {

struct GraphicsOptions {
    /// Window title; empty = the product name from the project settings.
    std::string title;
    int width = 1280;
    int height = 720;
    /// Full screen at the display's own resolution.
    bool fullscreen = false;
    bool vsync = true;
    /// Frame cap used when vsync is unavailable (the loop sleeps, it never spins).
    int maxFramesPerSecond = 60;
};

class Graphics {
public:
    /// Opens a window with an SDL renderer. False (logged) when no display or renderer.
    static bool CreateWindowed(const GraphicsOptions& options);
    /// SDL software rendering into a width × height surface: real pixels, no display.
    static bool CreateOffscreen(int width, int height);
    /// The headless device: same scene update and culling, no pixels.
    static void CreateNull(int width, int height);
    /// Closes the window and the device.
    static void Shutdown();

    static RenderDevice* device();
    static bool hasWindow();

    /// Window size in windowed mode.
    static void SetResolution(int width, int height);
    static void SetFullscreen(bool fullscreen);
    static bool fullscreen();
    /// Desktop resolution of the window's display (or the surface size without a window).
    static Vector2Int displayResolution();
    /// Distinct window sizes the display offers, largest first, up to the desktop size.
    static std::vector<Vector2Int> availableResolutions();

    /// Handles window events the input module forwards (resize, display change).
    static void HandleEvent(const SDL_Event& event);

    /// Whether presenting waits for the display; when not, WaitForNextFrame sleeps.
    static bool vsyncActive();
    /// Sleeps out the rest of the frame when vsync is not pacing the loop.
    static void WaitForNextFrame();

    /// Draws the current state once more and writes it as a PNG. False (logged) on failure
    /// or with the null device.
    static bool SaveScreenshot(const std::string& file);
    /// Writes RGBA pixels (memory order) as a PNG.
    static bool WritePNG(const std::string& file, const std::vector<uint32_t>& rgba, int width, int height);
};

}  // namespace engine
