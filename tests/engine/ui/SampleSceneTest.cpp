// The UI sample scene: it loads from content, comes alive, answers the pad, and draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Hands over the prepared state once a frame. Submit is cleared after each poll and so lasts one
// frame, while navigate stays until the test changes it.
struct PadInput : UIInputSource {
    UIInputState next;
    void Poll(UIInputState& s) override {
        s = next;
        next.submit = false;
    }
};

class SampleScene : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
        Runtime::Get().SetSceneLoader([](Scene& s, const std::string& p) { return AssetDatabase::LoadSceneInto(s, p); });
    }
    // Runs for both tests, including the one that never creates a renderer. Graphics goes down
    // first, while the scene's objects still exist.
    void TearDown() override {
        Graphics::Shutdown();
        Runtime::Get().Reset();
    }
    // Loads the scene while capturing the log, and turns each message of warning level or above
    // into a test failure. These failures are non-fatal, so a single run lists all the problems,
    // and the load result is returned separately.
    bool Load() {
        LogCapture log;
        bool ok = Runtime::Get().LoadSceneNow("UISample", "scenes/UISample.json", 4);
        for (const LogEntry& e : log.entries())
            if (e.level >= LogLevel::Warning) ADD_FAILURE() << e.message;
        return ok;
    }
    static GameObject* Find(const char* name) { return GameObject::Find(name); }
};

}  // namespace

TEST_F(SampleScene, LoadsComesAliveAndAnswersThePad) {
    ASSERT_TRUE(Load());
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    PadInput pad;
    es->SetInputSource(&pad);
    Time::timeScale = 0;  // a paused game still animates its menus
    // Gives the entrance animations time to finish. The alphas and the panel position below are
    // compared exactly, so they must have reached their final values.
    Runtime::Get().StepFrames(90);

    GameObject* play = Find("Play");
    ASSERT_NE(play, nullptr);
    // No input has been sent yet, so the scene itself must select its first button.
    EXPECT_EQ(es->currentSelectedGameObject(), play);
    auto* options = Find("OptionsPanel");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(options->GetComponent<RectTransform>()->anchoredPosition, (Vector2{280, -30}));
    EXPECT_EQ(Find("Toast")->GetComponent<CanvasGroup>()->alpha, 1.0f);

    // Down from Play reaches Options; right from the menu reaches the options column.
    auto push = [&](Vector2 d) {
        pad.next.navigate = d;
        Runtime::Get().Frame(1.0f / 60.0f);
        pad.next.navigate = {};
        Runtime::Get().Frame(1.0f / 60.0f);
    };
    push({0, -1});
    EXPECT_EQ(es->currentSelectedGameObject(), Find("Options"));
    int clicks = 0;
    // Added next to whatever the scene file already attached to the button, so the count and the
    // authored action both run on the same click.
    Find("Options")->GetComponent<Button>()->onClick.AddListener(Delegate<>(&clicks, [&] { ++clicks; }));
    pad.next.submit = true;
    Runtime::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
    // The button's authored click replays the options panel's entrance.
    auto* optionsGroup = options->GetComponent<CanvasGroup>();
    // Alpha was 1 before the click. A value near zero after a single frame shows that the entrance
    // began again from transparent.
    EXPECT_LT(optionsGroup->alpha, 0.1f);
    Runtime::Get().StepFrames(40);
    EXPECT_EQ(optionsGroup->alpha, 1.0f);
    push({1, 0});
    GameObject* sel = es->currentSelectedGameObject();
    ASSERT_NE(sel, nullptr);
    // Accepts any control inside the panel, so the test does not depend on which one navigation
    // picks.
    EXPECT_TRUE(sel->transform()->IsChildOf(options->transform())) << sel->name;

    // The difficulty group starts on Normal; the volume slider at 0.7.
    EXPECT_TRUE(Find("Normal")->GetComponent<Toggle>()->isOn);
    EXPECT_FALSE(Find("Hard")->GetComponent<Toggle>()->isOn);
    EXPECT_NEAR(Find("Volume")->GetComponent<Slider>()->value, 0.7f, 1e-6f);
    // The score list is taller than its view, so it can scroll.
    auto* scroll = Find("Scores")->GetComponent<ScrollRect>();
    ASSERT_NE(scroll->content.get(), nullptr);
    EXPECT_GT(scroll->content->size().y, Find("Viewport")->GetComponent<RectTransform>()->size().y);
}

TEST_F(SampleScene, DrawsThroughTheRenderer) {
    // Skips instead of failing where no offscreen device can be made. The size matters below,
    // where world rectangles are used directly as pixel positions.
    if (!Graphics::CreateOffscreen(1280, 720)) GTEST_SKIP() << "no offscreen renderer";
    ASSERT_TRUE(Load());
    Runtime::Get().StepFrames(90);
    RenderDevice* dev = Graphics::device();
    ASSERT_NE(dev, nullptr);
    RenderSystem::Get().RenderFrame(false);
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(dev->ReadPixels(px, w, h));
    ASSERT_EQ(w, 1280);
    if (const char* out = std::getenv("KELVANE_UI_SCREENSHOT")) {  // for a person to look at
        EXPECT_TRUE(Graphics::SaveScreenshot(out));
    }
    // World y runs upwards but pixel rows run down, so the row is flipped: in an image 720 high, y
    // = 0 reads row 719.
    auto at = [&](Vector2 screen) {
        int x = static_cast<int>(screen.x), y = h - 1 - static_cast<int>(screen.y);  // device rows go down
        return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    };
    // Allows 3 steps out of 255 on each channel, so slight rounding in the renderer does not fail
    // the test.
    auto near = [](uint32_t p, int r, int g, int b) {
        return std::abs(ChannelR(p) - r) <= 3 && std::abs(ChannelG(p) - g) <= 3 && std::abs(ChannelB(p) - b) <= 3;
    };
    // The selected Play button shows the selected tint; the menu panel behind it its own colour.
    Rect playRect = Find("Play")->GetComponent<RectTransform>()->worldRect();
    // Sampled 3 units in from the bottom-left corner, clear of the boundary, where the colour
    // could mix with the panel behind.
    uint32_t playEdge = at({playRect.x + 3, playRect.y + 3});
    EXPECT_TRUE(near(playEdge, 0xD9, 0x8E, 0x3B)) << std::hex << playEdge;
    Rect menuRect = Find("MainMenu")->GetComponent<RectTransform>()->worldRect();
    uint32_t menuEdge = at({menuRect.x + 4, menuRect.y + 4});
    EXPECT_TRUE(near(menuEdge, 0x22, 0x1B, 0x33)) << std::hex << menuEdge;
    Rect optionsRect = Find("Options")->GetComponent<RectTransform>()->worldRect();
    uint32_t optionsEdge = at({optionsRect.x + 3, optionsRect.y + 3});
    // Options is a button too but not selected, so its different colour shows that the tint on
    // Play comes from the selection.
    EXPECT_TRUE(near(optionsEdge, 0x3B, 0x2F, 0x55)) << std::hex << optionsEdge;
    // The disabled Quit button is drawn half transparent over the panel.
    Rect quitRect = Find("Quit")->GetComponent<RectTransform>()->worldRect();
    bool found = false;
    // Quads carry no names here, so the button's are recognised by their bottom-left corner. The
    // found flag is needed because a loop without a match would otherwise pass without checking
    // any alpha.
    for (const UIQuad& q : UISystem::Get().lastGeometry().quads) {
        if (std::abs(q.corners[0].x - quitRect.x) < 0.01f && std::abs(q.corners[0].y - quitRect.y) < 0.01f) {
            found = true;
            EXPECT_NEAR(q.color.a, 0.5f, 0.01f);
        }
    }
    EXPECT_TRUE(found);
}
