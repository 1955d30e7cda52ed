#pragma once
// Process-wide requests the game makes of its host: quit, open a web page.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    /// Asks the main loop to end after the current frame.
    static void Quit();
    static bool quitRequested();
    /// Clears the quit request (tests, a loop that restarts).
    static void ClearQuitRequest();

    /// Opens a web page in the system browser. Only http and https addresses are
    /// handed on; anything else is logged and ignored.
    static void OpenURL(const std::string& url);
    /// Replaces what opens an accepted address (tests, headless runs); empty restores
    /// the system browser.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    /// True when the app runs without a window or sound device.
    static void SetHeadless(bool headless);
    static bool headless();
};

}  // namespace engine
