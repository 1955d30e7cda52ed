/*
 * Holds three process-wide values: a quit flag, a headless flag and an optional replacement for
 * opening web addresses. Quit only raises the atomic flag, which the running loop has to read
 * through quitRequested. OpenURL checks the scheme first, then hands the address to the
 * replacement if one is set, else to SDL.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

namespace {
std::atomic<bool> gQuit{false};
bool gHeadless = false;
std::function<void(const std::string&)> gOpener;

bool IsWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return (lower.rfind("http://", 0) == 0 && url.size() > 7) || (lower.rfind("https://", 0) == 0 && url.size() > 8);
}
}  // namespace

void Application::Quit() {
    Log::Info("Quit requested");
    gQuit = true;
}
bool Application::quitRequested() { return gQuit; }
void Application::ClearQuitRequest() { gQuit = false; }

// A quit asked for in one run must not end the next.
ENGINE_RESET_ENTRY(ApplicationQuit, {"Application quit request", [] { Application::ClearQuitRequest(); },
                                     [] { gQuit = true; }, [] { return !gQuit; }});

void Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Not opening \"{}\": only http and https addresses are opened", url);
        return;
    }
    Log::Info("Open URL {}", url);
    // An installed opener is used even when headless; without one, a headless run only logs.
    if (gOpener) {
        gOpener(url);
    } else if (!gHeadless) {
        if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open {}: {}", url, SDL_GetError());
    }
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { gOpener = std::move(opener); }

void Application::SetHeadless(bool headless) { gHeadless = headless; }
bool Application::headless() { return gHeadless; }

}  // namespace engine
