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
#include "meta/PointsTracker.h"
#include "player/PlayerHealth.h"

namespace kelvane {
namespace {

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        ASSERT_TRUE(engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json"));
        engine::AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
        PointsTracker::SetPts(0);
    }
    void TearDown() override {
        engine::Runtime::Get().Reset();
        engine::AssetDatabase::Clear();
        PointsTracker::SetPts(0);
    }
    engine::GameObject* Place(const std::string& path) {
        engine::GameObject* tpl = engine::AssetDatabase::LoadTemplate(path);
        EXPECT_NE(tpl, nullptr) << path;
        return tpl ? engine::Instantiate(tpl) : nullptr;
    }
    /// The frame names of the sprites the heart row shows, in order.
    static std::vector<std::string> Row(const HealthUI* ui) {
        std::vector<std::string> out;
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
    ui->playerHealth = health;
    hud->SetActive(true);
    engine::Runtime::Get().StepFrames(1, 0.02f);
    EXPECT_EQ(Row(ui), (std::vector<std::string>{"full", "full", "full", "full", "full"}));

    health->SetHP(3);
    health->SetSHP(2);
    const std::vector<std::string> expected{"full", "full", "full", "empty", "empty", "soul", "soul"};
    EXPECT_EQ(Row(ui), expected);
    engine::Runtime::Get().StepFrames(1, 0.02f);
    size_t children = 0;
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
    engine::Runtime::Get().StepFrames(1, 0.0f);
    EXPECT_EQ(ui->TimerTMP->text, "08:54");
    timer->endless = true;
    engine::Runtime::Get().StepFrames(1, 0.0f);
    EXPECT_EQ(ui->TimerTMP->text, "01:05");
}

TEST_F(HudTest, ThePointsFollowEveryChange) {
    PointsTracker::SetPts(250);
    engine::GameObject* hud = Place("templates/hud/HUD.json");
    hud->SetActive(true);
    engine::Runtime::Get().StepFrames(1, 0.02f);
    PointsUI* ui = hud->GetComponentInChildren<PointsUI>(true);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->ptsTMP->text, "250");
    PointsTracker::SetPts(1234);
    EXPECT_EQ(ui->ptsTMP->text, "1234");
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
    ui->SetValue(10);
    EXPECT_FLOAT_EQ(ui->slider->maxValue, 40.0f);
    EXPECT_FLOAT_EQ(ui->slider->normalizedValue(), 0.25f);
}

TEST_F(HudTest, TheScoreLineCarriesItsValueInTheHighlightColour) {
    EXPECT_EQ(EndScreenUIC::ScoreLine("Time survived", "01:35"), "Time survived <color=#F5D6C1>(01:35)</color>");
    EXPECT_EQ(engine::ParseRichText(EndScreenUIC::ScoreLine("Kills", "7")).size(), std::string("Kills (7)").size());
}

}  // namespace
}  // namespace kelvane
