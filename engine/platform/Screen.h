#pragma once
// The screen and window as the options menu sees them. The renderer's window
// implements IScreen and installs itself; headless runs use a fixed fake display.
#include <memory>
#include <vector>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;  // Hz
    bool operator==(const Resolution& o) const { return width == o.width && height == o.height; }
};

class IScreen {
public:
    virtual ~IScreen() = default;
    /// The display's own mode (what full screen uses).
    virtual Resolution currentResolution() const = 0;
    /// Modes the display offers, smallest first.
    virtual std::vector<Resolution> resolutions() const = 0;
    /// Size of the game's drawable area in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool fullScreen() const = 0;
    /// Full screen at the display's resolution, or back to the last windowed size.
    virtual void SetFullScreen(bool on) = 0;
    /// Window size in pixels, and whether to go full screen (at the display's mode).
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
};

/// A display that answers like a 1920x1080 monitor; used headless and in tests.
class NullScreen : public IScreen {
public:
    NullScreen();
    Resolution currentResolution() const override { return _display; }
    std::vector<Resolution> resolutions() const override { return _modes; }
    int width() const override { return _fullScreen ? _display.width : _window.width; }
    int height() const override { return _fullScreen ? _display.height : _window.height; }
    bool fullScreen() const override { return _fullScreen; }
    void SetFullScreen(bool on) override { _fullScreen = on; }
    void SetResolution(int width, int height, bool fullScreen) override;

private:
    Resolution _display{1920, 1080, 60};
    Resolution _window{1280, 720, 60};
    std::vector<Resolution> _modes;
    bool _fullScreen = false;
};

class Screen {
public:
    /// Installs the window's implementation (not owned); null goes back to the null screen.
    static void Install(IScreen* screen);
    static IScreen& Get();

    static int width() { return Get().width(); }
    static int height() { return Get().height(); }
    static Resolution currentResolution() { return Get().currentResolution(); }
    static std::vector<Resolution> resolutions() { return Get().resolutions(); }
    static bool fullScreen() { return Get().fullScreen(); }
    static void SetFullScreen(bool on) { Get().SetFullScreen(on); }
    static void SetResolution(int w, int h, bool full) { Get().SetResolution(w, h, full); }
};

}  // namespace engine
