// The options screen as shipped, on the title and in the pause menu, played with the
// pointer and keys a player uses: each entry changes what it names at once, the
// change holds after the program is closed and started again, and a damaged or edited
// preference file gives the defaults with a message, keeping whatever else it held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "core/run/OptionsState.h"
#include "core/run/PauseState.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/audio/AudioManager.h"
#include "frontend/options/OptionsSetter.h"
#include "frontend/title/TitleScreenStates.h"
#include "fx/FeedbackOptions.h"
#include "fx/OutlineSetter.h"
#include "fx/ScreenFlash.h"
#include "game/options/OptionsFixture.h"

namespace kelvane {
namespace {

using OptionsScreenTest = testing::OptionsFixture;
using engine::GameObject;

/// One entry of the screen: what it controls as the game reads it, before and after
/// one click, and what its label then says.
struct Setting {
    // The object's name in the screen's hierarchy, which can differ from the words shown:
    // "Outline" is labelled "Outlines On".
    const char* entry;
    // Reads the live value on each call, so one getter serves before the click, after it and after
    // the restart. On/off settings read as 1 and 0.
    std::function<float()> value;
    float before, after;
    const char* labelAfter;
};
// GoogleTest finds this by argument type and prints the entry's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const Setting& s, std::ostream* os) { *os << s.entry; }

// Without an audio manager the answer is -1, outside the volume range. A 0 here would pass for a
// muted volume, which is just what the click is expected to give.
float Music() { return AudioManager::Instance ? AudioManager::Instance->MusicVolume() : -1; }
float Effects() { return AudioManager::Instance ? AudioManager::Instance->SFXVolume() : -1; }

// The defaults are the "before" column. Volumes and shake strength start at full, so one click
// wraps them to their lowest step: 0 for a volume, but 0.25 for the strength. Outline is read from
// the stored preference with 0 as fallback, so an absent key counts as off.
const Setting kSettings[] = {
    {"Music", Music, 1, 0, "Music 0%."},
    {"Sound", Effects, 1, 0, "Sound 0%."},
    {"Fullscreen", [] { return engine::Screen::fullScreen() ? 1.0f : 0.0f; }, 1, 0, "Fullscreen Off"},
    {"Outline", [] { return static_cast<float>(engine::Preferences::GetInt("Outline", 0)); }, 0, 1, "Outlines On"},
    {"Camera Shake", [] { return engine::CameraShake::enabled() ? 1.0f : 0.0f; }, 1, 0, "Camera Shake Off"},
    {"Shake Strength", [] { return engine::CameraShake::strength(); }, 1, 0.25f, "Shake Strength 25%"},
    {"Auto Reload", [] { return OptionsSetter::AutoReloadEnabled ? 1.0f : 0.0f; }, 1, 0, "Auto Reload Off"},
    {"Reduced Flashes", [] { return FeedbackOptions::reducedFlashes ? 1.0f : 0.0f; }, 0, 1, "Fewer Flashes On"},
    {"Damage Numbers", [] { return FeedbackOptions::showDamageNumbers ? 1.0f : 0.0f; }, 1, 0, "Damage Numbers Off"},
};

// Runs the test body once per row of the table, with a new fixture and cleared preferences each
// time, so no row sees another's click.
class EachSetting : public OptionsScreenTest, public ::testing::WithParamInterface<Setting> {};

TEST_P(EachSetting, AClickChangesItAtOnceAndItHoldsAfterARestart) {
    const Setting& s = GetParam();
    OpenTitleOptions();
    GameObject* entry = Under(Screen(), s.entry);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(s.value(), s.before) << "the default";
    Click(entry);
    EXPECT_FLOAT_EQ(s.value(), s.after) << "right after the click";
    EXPECT_EQ(Label(entry), s.labelAfter);

    engine::Preferences::Save();  // what quitting does
    // The entry found above belongs to the closed program and must not be touched from here on;
    // the getter looks its value up again.
    RestartTheProgram();
    ASSERT_TRUE(Open("TitleScreen"));
    Frames(5);
    EXPECT_FLOAT_EQ(s.value(), s.after) << "after a restart, before the options are opened";
}

INSTANTIATE_TEST_SUITE_P(Options, EachSetting, ::testing::ValuesIn(kSettings),
                         [](const auto& info) {
                             std::string n = info.param.entry;
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "Camera Shake" becomes "CameraShake".
                             std::erase(n, ' ');
                             return n;
                         });

TEST_F(OptionsScreenTest, FullScreenGreysOutTheResolutionWhichCyclesItsSizesWhenWindowed) {
    OpenTitleOptions();
    GameObject* resolution = Under(Screen(), "Resolution");
    ASSERT_NE(resolution, nullptr);
    auto* button = resolution->GetComponent<engine::Button>();
    EXPECT_TRUE(engine::Screen::fullScreen());
    // The size means nothing in full screen, so the entry takes no clicks and its label shows a
    // dash instead of a size.
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(Label(resolution), "Resolution -");

    Click(Under(Screen(), "Fullscreen"));
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_TRUE(button->interactable);
    // Leaving full screen applies the first size at once, before the resolution entry is touched.
    EXPECT_EQ(engine::Screen::width(), 800);
    EXPECT_EQ(engine::Screen::height(), 450);
    // The order after the first size, 800x450: the first click gives 1200x675 and the fourth wraps
    // back to 800x450.
    const char* sizes[] = {"Resolution 1200x675", "Resolution 1600x900", "Resolution 1920x1080", "Resolution 800x450"};
    for (const char* size : sizes) {
        Click(resolution);
        EXPECT_EQ(Label(resolution), size);
    }
    EXPECT_EQ(engine::Screen::width(), 800) << "four clicks go round to the first size";

    Click(resolution);  // 1200x675, kept for the next start
    engine::Preferences::Save();
    RestartTheProgram();
    ASSERT_TRUE(Open("TitleScreen"));
    Frames(5);
    // The size can only be seen if windowed mode was kept as well, so both settings have to come
    // back together.
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Screen::width(), 1200);
    EXPECT_EQ(engine::Screen::height(), 675);
}

TEST_F(OptionsScreenTest, TheKeysWalkTheEntriesAndEscapeLeaves) {
    OpenTitleOptions();
    GameObject* back = Under(Screen(), "Back");
    EXPECT_EQ(Focused(), back) << "the screen opens on Back";
    Tap("<Keyboard>/upArrow");
    EXPECT_EQ(Focused(), Under(Screen(), "Controls"));
    Tap("<Keyboard>/upArrow");
    // The stop after the second up is left unchecked; what counts is that left from there lands at
    // the foot of the left column.
    Tap("<Keyboard>/leftArrow");
    EXPECT_EQ(Focused(), Under(Screen(), "Outline")) << "the foot of the left column";
    Tap("<Keyboard>/rightArrow");
    EXPECT_EQ(Focused(), Under(Screen(), "Damage Numbers")) << "beside it on the right";
    Tap("<Keyboard>/leftArrow");
    // Taken before the focus reaches Music, so the check below measures only what Enter does.
    const float before = Music();
    for (int i = 0; i < 4; ++i) Tap("<Keyboard>/upArrow");
    EXPECT_EQ(Focused(), Under(Screen(), "Music"));
    Tap("<Keyboard>/enter");
    // Enter steps the volume as a click does: from full it wraps to 0, and from 0.5 it would go to
    // 0.75.
    EXPECT_FLOAT_EQ(Music(), before >= 1 ? 0 : before + 0.25f);
    Tap("<Keyboard>/escape");
    EXPECT_TRUE(WaitFor([&] { return TitleIn<Title::TitleMainMenuState>(); }, 1));
}

TEST_F(OptionsScreenTest, ThePauseMenuOptionsWorkInTheFight) {
    ASSERT_TRUE(Open("Battle"));
    auto* run = engine::FindObjectOfType<GameController>();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<CombatState*>(run->CurrentState()) != nullptr; }, 10));
    EXPECT_TRUE(OptionsSetter::AutoReloadEnabled) << "auto-reload is on by default once the fight is up";

    Tap("<Keyboard>/escape");
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<PauseState*>(run->CurrentState()) != nullptr; }, 1));
    Frames(20);
    Tap("<Keyboard>/downArrow");
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<OptionsState*>(run->CurrentState()) != nullptr; }, 1));
    Frames(20);
    // Screen() knows only the title's options, so in the battle the entries are searched for under
    // the controller's own menu.
    GameObject* screen = run->optionsMenu.get();

    OutlineSetter* outline = OutlineSetter::Instance.get();
    ASSERT_NE(outline, nullptr);
    // Off because the fixture cleared the preferences; the click below has to be what turns it on.
    EXPECT_FALSE(outline->isOn());
    Click(Under(screen, "Outline"));
    EXPECT_TRUE(outline->isOn()) << "the survivor's outline shows at once";

    Click(Under(screen, "Reduced Flashes"));
    auto* flash = engine::FindObjectOfType<ScreenFlash>();
    ASSERT_NE(flash, nullptr);
    // The flash is asked for directly, so the test need not wait for something in the fight to
    // cause one. It must be refused on the spot, with the panel left hidden.
    flash->Flash(3);
    EXPECT_FALSE(flash->isFlashing()) << "no full-screen flash with reduced flashes";
    EXPECT_FALSE(flash->flashPanel->activeSelf());

    // Escape goes back one level, from the options to the pause menu, and not straight to the
    // fight.
    Tap("<Keyboard>/escape");
    EXPECT_TRUE(WaitFor([&] { return dynamic_cast<PauseState*>(run->CurrentState()) != nullptr; }, 1));
}

TEST_F(OptionsScreenTest, ADamagedPreferenceFileGivesTheDefaultsAndSaysSo) {
    // Set before the file is written, because WritePreferences reloads it and the error may be
    // logged right there.
    TolerateLoggedError("moved aside");
    // The readable part holds values unlike the defaults, so a half-loaded file would show: the
    // music would be 0.5 and the shake off, where the checks want 1 and on.
    WritePreferences("{\"MusicVolume\": 0.5, \"CameraShake\": 0, ");  // cut off mid-write
    ASSERT_TRUE(Open("TitleScreen"));
    Frames(5);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "moved aside"));
    EXPECT_FLOAT_EQ(Music(), 1);
    EXPECT_TRUE(engine::CameraShake::enabled());
    EXPECT_TRUE(OptionsSetter::AutoReloadEnabled);
    EXPECT_TRUE(engine::Screen::fullScreen());
}

TEST_F(OptionsScreenTest, EditedValuesOutOfRangeGiveTheDefaultsAndKeepTheRest) {
    // Good and bad values are mixed on purpose, as each is judged by itself: 9, 99 and -3 fall
    // back, while 0.25, both zeros and the last character are kept. Fullscreen is 0 so that the
    // window takes its size from the resolution index.
    WritePreferences(R"({"MusicVolume": 9, "SFXVolume": 0.25, "ResolutionIndex": 99, "Fullscreen": 0,
                         "ShakeStrength": -3, "CameraShake": 0, "LastCharacter": 2})");
    ASSERT_TRUE(Open("TitleScreen"));
    Frames(5);
    EXPECT_FLOAT_EQ(Music(), 1) << "a volume past full is full";
    EXPECT_FLOAT_EQ(Effects(), 0.25f);
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Screen::width(), 800) << "an index past the list is the first size";
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "ResolutionIndex 99"));
    // A negative strength gives the default of 1, not the nearest allowed step.
    EXPECT_FLOAT_EQ(engine::CameraShake::strength(), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "ShakeStrength"));
    EXPECT_FALSE(engine::CameraShake::enabled());
    EXPECT_EQ(engine::Preferences::GetInt("LastCharacter", 0), 2) << "what else the file held stays";
}

}  // namespace
}  // namespace kelvane
