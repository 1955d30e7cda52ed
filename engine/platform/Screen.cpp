#include "engine/platform/Screen.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

NullScreen::NullScreen() : _modes{{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}} {}

void NullScreen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Ignoring screen size {}x{}", width, height);
        return;
    }
    // Full screen always runs at the display's own mode; the size is kept for windowed.
    _fullScreen = fullScreen;
    _window = {width, height, _window.refreshRate};
}

namespace {
IScreen* gInstalled = nullptr;

NullScreen& Fallback() {
    static NullScreen fallback;
    return fallback;
}

// The stand-in display goes back to windowed at its first size; a real window, once
// installed, is the window's own business.
ENGINE_RESET_ENTRY(NullScreenMode, {"Screen (null display)", [] { Fallback() = NullScreen(); },
                                    [] { Fallback().SetResolution(640, 360, true); },
                                    [] {
                                        const NullScreen fresh;
                                        const NullScreen& f = Fallback();
                                        return f.fullScreen() == fresh.fullScreen() && f.width() == fresh.width() &&
                                               f.height() == fresh.height();
                                    }});
}  // namespace

void Screen::Install(IScreen* screen) { gInstalled = screen; }

IScreen& Screen::Get() { return gInstalled ? *gInstalled : Fallback(); }

}  // namespace engine
