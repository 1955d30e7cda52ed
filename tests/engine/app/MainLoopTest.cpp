// The main loop starts from content, runs a frame budget, and refuses bad content
// with a message instead of aborting.
#include <gtest/gtest.h>

#include "engine/app/MainLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"

using namespace engine;

namespace {
AppConfig Headless(const char* dir) {
    AppConfig c;
    c.contentDir = std::string(KELVANE_TEST_DATA_DIR) + "/app/" + dir;
    c.headless = true;
    c.frames = 5;
    c.fixedDt = 0.5f;
    return c;
}
}  // namespace

TEST(MainLoopTest, RunsTheFrameBudgetAtTheFixedStep) {
    EXPECT_EQ(MainLoop::Run(Headless("ok")), 0);
    EXPECT_EQ(Time::frameCount, 0);  // the runtime is reset on the way out
}

TEST(MainLoopTest, MalformedSceneIsReportedWithPathAndPositionAndFailsTheRun) {
    LogCapture log;
    EXPECT_NE(MainLoop::Run(Headless("broken")), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/Start.json: $: malformed JSON at line 2, column 34"))
        << ::testing::PrintToString(log.entries().size());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The scene 'Start' could not be loaded"));
}

TEST(MainLoopTest, UnknownSceneNameFailsTheRun) {
    LogCapture log;
    AppConfig c = Headless("ok");
    c.scene = "Nowhere";
    EXPECT_NE(MainLoop::Run(c), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' is not in the scene list"));
}

namespace {
// Stands for the game's desktop service, which writes the preferences when the loop ends.
struct PreferenceWatcher final : AppService {
    bool active = false;
    int seenAtStop = -1;
    bool Start(const AppConfig&) override { return true; }
    void Stop() override {
        if (active) seenAtStop = Preferences::GetInt("MainLoopTest.Volume", -1);
    }
};
}  // namespace

TEST(MainLoopTest, TheServicesStopBeforeTheGlobalsGoBackSoWhatTheRunChangedIsWritten) {
    static PreferenceWatcher watcher;
    static bool hooked = false;
    if (!hooked) {
        MainLoop::AddService(&watcher);
        MainLoop::AddFrameHook([] {
            if (watcher.active) Preferences::SetInt("MainLoopTest.Volume", 7);
        });
        hooked = true;
    }
    watcher.active = true;
    EXPECT_EQ(MainLoop::Run(Headless("ok")), 0);
    watcher.active = false;
    EXPECT_EQ(watcher.seenAtStop, 7) << "the run's change was still there when the services wrote their files";
    EXPECT_EQ(Preferences::GetInt("MainLoopTest.Volume", -1), -1) << "and the globals were reset after";
}
