// The bot from the title screen, headless, with the main loop and renderer service the
// game binary uses: it walks the menus with the keys or the pad, plays run after run
// and the points pile up in the save file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "autoplay/TitleAutoplay.h"
#include "enemies/MapData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderService.h"
#include "meta/Loadout.h"
#include "meta/PointsTracker.h"
#include "meta/SaveSystem.h"
#include "testkit/game/MainLoopTest.h"

using namespace kelvane;

namespace {

class TitleAutoplayTest : public testkit::MainLoopTest {
protected:
    void SetUp() override {
        MainLoopTest::SetUp();
        dataDir = std::filesystem::temp_directory_path() / ("kelvane-title-bot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        MainLoopTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    int Play(Autoplay::FrontEndOptions o, std::vector<Autoplay::RunReport>& reports, float seconds) {
        engine::AppConfig config;
        config.contentDir = KELVANE_CONTENT_DIR;
        config.headless = true;
        config.fixedDt = 1.0f / 60.0f;
        config.seed = 5;
        config.dataDir = dataDir.string();
        config.frames = static_cast<long long>((seconds + 40) * o.runs * 60);
        o.run.seed = 5;
        o.run.maxSeconds = seconds;
        return Autoplay::PlayFromTitle(config, std::move(o), reports);
    }
    /// A save file from an earlier session.
    void WriteSave(const std::function<void(SaveData&)>& fill) {
        SaveData d;
        fill(d);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "gamedata.json") << d.ToJson();
    }
    std::filesystem::path dataDir;
};

TEST_F(TitleAutoplayTest, RunsFromTheTitleComeBackToItAndThePointsAddUp) {
    for (const bool gamepad : {false, true}) {
        SCOPED_TRACE(gamepad ? "gamepad" : "keyboard");
        TearDown();
        SetUp();
        Autoplay::FrontEndOptions o;
        o.runs = 2;
        o.run.bot.gamepad = gamepad;
        std::vector<Autoplay::RunReport> reports;
        ASSERT_EQ(Play(o, reports, 12), 0);
        ASSERT_EQ(reports.size(), 2u);
        for (const auto& r : reports) {
            SCOPED_TRACE(r.Line());
            EXPECT_EQ(r.summary.errors, 0);
            EXPECT_GE(r.summary.secondsSurvived, 12.0f);
            EXPECT_EQ(r.character, "Wanderer");
            EXPECT_EQ(r.gun, "Pistol");
            EXPECT_EQ(r.map, "NightMap");
        }
        EXPECT_GT(reports[0].pointsInSave, 12);
        EXPECT_GT(reports[1].pointsInSave, reports[0].pointsInSave);
    }
}

TEST_F(TitleAutoplayTest, TheFlagsChooseTheMapAndALockedCharacterIsRefused) {
    TolerateLoggedError("is still locked");  // the refusal is what this test is about
    {
        SCOPED_TRACE("the endless night through the mode screen");
        WriteSave([](SaveData& d) { d.difficultyUnlocked = 4; });  // past its darkness gate
        Autoplay::FrontEndOptions o;
        o.map = "nightmapendless";  // the asset's name: the shown one depends on the language
        std::vector<Autoplay::RunReport> reports;
        ASSERT_EQ(Play(o, reports, 5), 0);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].map, "NightMapEndless");
    }
    {
        SCOPED_TRACE("a character not bought yet");
        TearDown();
        SetUp();
        Autoplay::FrontEndOptions o;
        o.character = "warden";
        std::vector<Autoplay::RunReport> reports;
        EXPECT_EQ(Play(o, reports, 5), 1);
        EXPECT_TRUE(reports.empty());
    }
}

// --darkness: the bot steps the mode screen's selector to the level asked for with the
// same keys as a player; a level not unlocked yet is refused, as a locked character is.
TEST_F(TitleAutoplayTest, TheBotSetsTheDarknessOnTheSelectorAndALockedOneIsRefused) {
    TolerateLoggedError("is still locked");
    struct Case {
        int unlocked, remembered, asked, code;
    };
    for (const Case c : {Case{3, -1, 1, 0}, Case{3, 0, 2, 0}, Case{2, -1, 3, 1}}) {
        SCOPED_TRACE(::testing::Message() << "unlocked " << c.unlocked << ", asked " << c.asked);
        TearDown();
        SetUp();
        WriteSave([&](SaveData& d) { d.difficultyUnlocked = c.unlocked; });
        if (c.remembered >= 0)
            std::ofstream(dataDir / "preferences.json") << "{\"LastSelectedDifficulty\": " << c.remembered << "}";
        Autoplay::FrontEndOptions o;
        o.darkness = c.asked;
        std::vector<Autoplay::RunReport> reports;
        ASSERT_EQ(Play(o, reports, 4), c.code);
        if (c.code != 0) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].darkness, c.asked) << "the level the battle was started at";
    }
}

TEST_F(TitleAutoplayTest, AScreenshotNoRunReachedFailsTheAutoplay) {
    TolerateLoggedError("was never taken");
    Autoplay::FrontEndOptions o;
    Autoplay::Shot late;
    ASSERT_TRUE(Autoplay::Shot::Parse("500", (dataDir / "late.png").string(), late));
    o.run.shots = {late};
    std::vector<Autoplay::RunReport> reports;
    EXPECT_EQ(Play(o, reports, 3), 1);
    EXPECT_EQ(reports.size(), 1u) << "the run itself was played";
}

}  // namespace

