#include "engine/platform/Screen.h"

#include "engine/core/Log.h"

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
}

void Screen::Install(IScreen* screen) { gInstalled = screen; }

IScreen& Screen::Get() {
    static NullScreen fallback;
    return gInstalled ? *gInstalled : fallback;
}

}  // namespace engine
