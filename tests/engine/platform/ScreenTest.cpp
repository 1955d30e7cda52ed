// The headless screen and the application requests.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

using namespace engine;

// Screen's static calls go to whichever instance was installed last, here a local object, so the
// test must uninstall it before returning. The windowed size is remembered apart from the
// full-screen one: 1600x900 becomes 1920x1080 and then comes back.
TEST(ScreenTest, NullScreenSwitchesBetweenWindowAndFullScreen) {
    NullScreen screen;
    Screen::Install(&screen);
    const auto modes = Screen::resolutions();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes.front(), (Resolution{1280, 720, 60}));
    EXPECT_EQ(modes.back(), Screen::currentResolution()) << "the display runs at its largest mode";

    Screen::SetResolution(1600, 900, false);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1600);
    EXPECT_EQ(Screen::height(), 900);
    Screen::SetFullScreen(true);
    EXPECT_EQ(Screen::width(), 1920) << "full screen uses the display's resolution";
    EXPECT_EQ(Screen::height(), 1080);
    Screen::SetFullScreen(false);
    EXPECT_EQ(Screen::width(), 1600) << "back to the last windowed size";

    // A zero width is refused as a whole: the old size stays and one warning is logged. The
    // capture starts here, so it counts only this call.
    LogCapture log;
    Screen::SetResolution(0, 900, false);
    EXPECT_EQ(Screen::width(), 1600);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    Screen::Install(nullptr);
}

TEST(ApplicationTest, OpenUrlPassesOnlyWebAddresses) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    LogCapture log;
    for (const char* url : {"https://example.org/privacy", "HTTP://example.org", "file:///etc/passwd",
                            "javascript:alert(1)", "https://", "", "mailto:someone@example.org"})
        Application::OpenURL(url);
    // The opener holds a reference to the local vector and must be cleared before that vector goes
    // away.
    Application::SetUrlOpener({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "HTTP://example.org"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
}

TEST(ApplicationTest, QuitRaisesTheFlagTheLoopReads) {
    // The flag is static state shared between tests, so it is cleared at both ends.
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();
}
