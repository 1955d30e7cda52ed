/*
 * Chooses the drawing set-up from the app configuration: an offscreen surface when headless with a
 * screenshot file, the null device when headless without one, otherwise a window. Stopping and
 * screenshots pass straight to Graphics.
 */
#include "engine/render/RenderService.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

RenderService& RenderService::Instance() {
    static RenderService s;
    return s;
}

bool RenderService::Start(const AppConfig& config) {
    // A content root already set in AssetDatabase wins over the configured directory.
    SpriteLibrary::SetContentRoot(AssetDatabase::contentRoot().empty() ? config.contentDir : AssetDatabase::contentRoot());
    if (config.headless) {
        // A screenshot needs pixels: draw offscreen with SDL, still without a display.
        if (!config.screenshot.empty()) return Graphics::CreateOffscreen(config.width, config.height);
        Graphics::CreateNull(config.width, config.height);
        return true;
    }
    GraphicsOptions o;
    o.width = config.width;
    o.height = config.height;
    o.fullscreen = config.fullscreen;
    if (config.unpaced) {
        o.vsync = false;
        o.maxFramesPerSecond = 0;
    }
    if (Graphics::CreateWindowed(o)) {
        // The flag outlives Stop, so starting again in the same process does not add a second hook
        // and wait twice per frame.
        static bool hooked = false;
        if (!hooked) MainLoop::AddFrameHook([] { Graphics::WaitForNextFrame(); });
        hooked = true;
        return true;
    }
    Log::Error("No window could be opened; run with --headless to play without a display.");
    return false;
}

void RenderService::Stop() { Graphics::Shutdown(); }

bool RenderService::WriteScreenshot(const std::string& file) { return Graphics::SaveScreenshot(file); }

}  // namespace engine
