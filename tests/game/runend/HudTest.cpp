// The fight's heads-up display as shipped: the heart row, the clock, the points and
// the rounds beside the cursor follow what they show.
#include <gtest/gtest.h>

#include "core/GameTimer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/EndScreenUIC.h"
#include "frontend/HealthUI.h"
#include "frontend/MouseAmmoUI.h"
#include "frontend/PointsUI.h"
#include "frontend/TimerUI.h"
#include "frontend/UIBar.h"
#include "fx/ScreenFlash.h"
#include "engine/core/Time.h"
#include "player/Ammo.h"
#include "player/PlayerXP.h"
#include "meta/PointsTracker.h"
#include "player/PlayerHealth.h"
#include "testkit/game/BattleTest.h"

namespace kelvane {
namespace {

// Most tests here follow one pattern: place a template, wire its component to a data source,
// activate it, then change the source. Whether a frame is stepped before the check matters.
// Without one, the text or row has to change inside the setter or event call itself.
class HudTest : public testkit::BattleTest {
protected:
    // A missing template is recorded as a non-fatal failure, because a gtest ASSERT cannot be used
    // in a function that returns a value. The caller gets null in that case.
    engine::GameObject* Place(const std::string& path) {
        engine::GameObject* tpl = engine::AssetDatabase::LoadTemplate(path);
        EXPECT_NE(tpl, nullptr) << path;
        return tpl ? engine::Instantiate(tpl) : nullptr;
    }
    /// The frame names of the sprites the heart row shows, in order.
    static std::vector<std::string> Row(const HealthUI* ui) {
        std::vector<std::string> out;
        // A missing heart, image or sprite yields "?" instead of being skipped, so the list keeps
        // one entry per heart and a mismatch shows at its own position.
        for (const auto& heart : ui->hearts) {
            const auto* img = heart ? heart->GetComponent<engine::Image>() : nullptr;
            out.push_back(img && img->sprite ? img->sprite->name : "?");
        }
        return out;
    }
};

TEST_F(HudTest, TheHeartRowShowsFullThenEmptyThenSoulHearts) {
    engine::GameObject* hud = Place("templates/hud/HUD.json");
    ASSERT_NE(hud, nullptr);
    auto* health = engine::GameObject::Create("Player")->AddComponent<Player::PlayerHealth>();
    health->SetBaseMaxHP(5);
    HealthUI* ui = hud->GetComponentInChildren<HealthUI>(true);
    ASSERT_NE(ui, nullptr);
    // The source is set before the HUD is activated and stepped, since the heart row subscribes to
    // it in its first frame.
    ui->playerHealth = health;
    hud->SetActive(true);
    engine::Runtime::Get().StepFrames(1, 0.02f);
    EXPECT_EQ(Row(ui), (std::vector<std::string>{"full", "full", "full", "full", "full"}));

    // With a maximum of 5, 3 HP gives three full and two empty hearts, and the 2 soul points add
    // two more behind them, seven in all. The row is read before another frame runs, so the
    // setters themselves must rebuild it.
    health->SetHP(3);
    health->SetSHP(2);
    const std::vector<std::string> expected{"full", "full", "full", "empty", "empty", "soul", "soul"};
    EXPECT_EQ(Row(ui), expected);
    engine::Runtime::Get().StepFrames(1, 0.02f);
    size_t children = 0;
    // activeSelf adds 1 for an active child and 0 for an inactive one. Seven active children after
    // the extra frame mean that no heart of the earlier five-heart row is still showing beside the
    // new ones.
    for (engine::Transform* c : ui->transform()->children()) children += c->gameObject()->activeSelf();
    EXPECT_EQ(children, expected.size()) << "the old row is gone";
    for (const auto& heart : ui->hearts) EXPECT_EQ(heart->transform()->parent(), ui->transform());
}

TEST_F(HudTest, TheClockCountsDownOnTimedMapsAndUpOnEndlessOnes) {
    engine::GameObject* hud = Place("templates/hud/HUD.json");
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<GameTimer>();
    timer->timeLimit = 600;
    hud->SetActive(true);
    TimerUI* ui = hud->GetComponentInChildren<TimerUI>(true);
    ASSERT_NE(ui, nullptr);
    timer->timer = 65.7f;
    // A frame of zero length runs the display's update while the timer stays at 65.7. Counting
    // down, 600 - 65.7 leaves 534.3 seconds, which is 8 minutes and 54 whole seconds.
    engine::Runtime::Get().StepFrames(1, 0.0f);
    EXPECT_EQ(ui->TimerTMP->text, "08:54");
    // The time limit of 600 stays set, so this also shows that endless takes precedence over it.
    // The same 65.7 seconds now read as elapsed time, 01:05.
    timer->endless = true;
    engine::Runtime::Get().StepFrames(1, 0.0f);
    EXPECT_EQ(ui->TimerTMP->text, "01:05");
}

TEST_F(HudTest, ThePointsFollowEveryChange) {
    // The points are set before the display exists, so the 250 has to be read when the display
    // starts and cannot come from a change event.
    PointsTracker::SetPts(250);
    engine::GameObject* hud = Place("templates/hud/HUD.json");
    hud->SetActive(true);
    engine::Runtime::Get().StepFrames(1, 0.02f);
    PointsUI* ui = hud->GetComponentInChildren<PointsUI>(true);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->ptsTMP->text, "250");
    // No frame is stepped between the change and the check: the text is updated within SetPts.
    PointsTracker::SetPts(1234);
    EXPECT_EQ(ui->ptsTMP->text, "1234");
    // Immediate destruction makes the display drop its listener before the next SetPts. The count
    // of 0 below is absolute, so it also needs every other listener on this static event to be
    // gone.
    engine::Object::DestroyImmediate(hud);
    PointsTracker::SetPts(5);  // a destroyed display is no longer called
    EXPECT_EQ(PointsTracker::PointsChangedEvent.GetListenerCount(), 0);
}

TEST_F(HudTest, TheExperienceBarTakesValueAndMaximum) {
    engine::GameObject* bar = Place("templates/hud/XPBar.json");
    UIBar* ui = bar->GetComponent<UIBar>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->slider);
    ui->SetMax(40.0f);
    // 10 out of a maximum of 40 is the expected quarter.
    ui->SetValue(10);
    EXPECT_FLOAT_EQ(ui->slider->maxValue, 40.0f);
    EXPECT_FLOAT_EQ(ui->slider->normalizedValue(), 0.25f);
}

TEST_F(HudTest, TheScoreLineCarriesItsValueInTheHighlightColour) {
    EXPECT_EQ(EndScreenUIC::ScoreLine("Time survived", "01:35"), "Time survived <color=#F5D6C1>(01:35)</color>");
    // Parsing must leave just the visible characters: "Kills (7)" is nine long, and the colour
    // tags add nothing to the count.
    EXPECT_EQ(engine::ParseRichText(EndScreenUIC::ScoreLine("Kills", "7")).size(), std::string("Kills (7)").size());
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

TEST_F(HudTest, TheRoundsBesideTheCursorFollowTheMagazine) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* ammo = player->AddComponent<Player::Ammo>();
    engine::GameObject* display = Place("templates/hud/MouseAmmo.json");
    auto* ui = display->GetComponent<MouseAmmoUI>();
    ASSERT_NE(ui, nullptr);
    // The display reads the amount when it is activated, with no frame in between, so the magazine
    // has to be assigned first.
    ui->ammo = ammo;
    ammo->amount = 0;
    display->SetActive(true);
    EXPECT_EQ(ui->ammoTMP->text, "0");
    ammo->amount = 7;  // as a shot or a reload leaves it
    // Writing the amount directly raises no event, so the test raises it by hand, with the same
    // number it stored.
    ammo->OnAmmoChanged.Invoke(7);
    EXPECT_EQ(ui->ammoTMP->text, "7");
    display->SetActive(false);
    EXPECT_EQ(ammo->OnAmmoChanged.GetListenerCount(), 0) << "hidden outside the fight, it stops listening";
}

TEST(ScreenFlashTest, FlashesOnRealTimeWhilePausedAndASecondCallCancels) {
    // This test has no fixture behind it, so it resets the runtime itself, here and again at the
    // end.
    engine::Runtime::Get().Reset();
    engine::GameObject* panel = engine::GameObject::Create("Flash");
    panel->SetActive(false);
    auto* flash = engine::GameObject::Create("Screen")->AddComponent<ScreenFlash>();
    flash->flashPanel = panel;
    // With the time scale at 0, scaled time stands still. A flash that waited on game time would
    // never finish in the loop below.
    engine::Time::timeScale = 0;
    int shown = 0;
    bool was = false;
    flash->Flash(3);
    // Forty frames of 0.01 give the three flashes 0.4 real seconds. A flash is counted when the
    // panel goes from hidden to shown, so one that lasts several frames counts once. The panel is
    // sampled before each step, which catches a flash that starts inside the Flash call.
    for (int f = 0; f < 40; ++f) {
        if (panel->activeSelf() && !was) ++shown;
        was = panel->activeSelf();
        engine::Runtime::Get().StepFrames(1, 0.01f);
    }
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(flash->isFlashing());

    flash->Flash(5);
    // Two frames place the second call in the middle of the sequence, where it acts as a cancel.
    engine::Runtime::Get().StepFrames(2, 0.01f);
    flash->Flash(5);  // cancels, starts none
    EXPECT_FALSE(flash->isFlashing());
    // The cancel may find the panel on or off, so its state is recorded and not presumed. The 20
    // frames after it would reveal a sequence that was still running.
    const bool left = panel->activeSelf();
    engine::Runtime::Get().StepFrames(20, 0.01f);
    EXPECT_EQ(panel->activeSelf(), left) << "the panel stays as the cancel found it";
    engine::Runtime::Get().Reset();
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

TEST_F(HudTest, TheArenaWiresThePlayersExperienceToTheBar) {
    LoadScene("scenes/TestArena.json");
    testkit::ReachTheFight();
    auto* xp = engine::GameObject::Find("Player")->GetComponent<Player::PlayerXP>();
    UIBar* bar = engine::FindObjectOfType<UIBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->slider);
    EXPECT_FLOAT_EQ(bar->slider->maxValue, xp->xpToLevel()) << "the first level's need reaches the bar";
    xp->GainXP(xp->xpToLevel() / 2);
    // The bar is compared with the experience the player actually holds, not with the amount
    // passed to GainXP, and without stepping a frame. The 0.3 below is a loose bound for roughly
    // half a bar.
    EXPECT_FLOAT_EQ(bar->slider->value, xp->xp);
    EXPECT_GT(bar->slider->normalizedValue(), 0.3f);
}

}  // namespace
}  // namespace kelvane
