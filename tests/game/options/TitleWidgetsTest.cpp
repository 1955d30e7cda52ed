// The title's small widgets as a player meets them: entries that answer the pointer and
// hand it the focus, Quit and the web page from the keys and the pointer, embers that
// flicker, and hints that name the keys or show the pad's glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionsFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/bindings/GamepadIcons.h"
#include "frontend/title/RuneTree.h"
#include "meta/PointsTracker.h"
#include "ui/SmallWidgets.h"

namespace kelvane {
namespace {

using namespace testing;

class TitleWidgetsTest : public OptionsFixture {
protected:
    // Stops on the main menu with the focus on Play, where the key counts in the tests below
    // start.
    void OpenMainMenu() {
        ASSERT_TRUE(Open("TitleScreen"));
        ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::TitleMainMenuState>(); }, 2));
        Frames(25);
    }
    // Main and Credits go through the title without a null check, so call them only once
    // OpenMainMenu has succeeded.
    GameObject* Main() const { return Title()->mainMenu->gameObject(); }
    GameObject* Credits() const { return Title()->vidovudavPanel.get(); }
    // Moves the pointer without pressing, so what hovering does can be told apart from what a
    // click does.
    void PointAt(GameObject* target) {
        engine::InputSystem::Get().script().MovePointer(target->GetComponent<engine::RectTransform>()->worldRect().center());
        Frames(2);
    }
    void PointAway() {
        engine::InputSystem::Get().script().MovePointer({2, 2});
        Frames(2);
    }
    void TearDown() override {
        // The opener and the quit request are held by the application, not the scene, and would
        // outlive the test. The opener also refers to a vector local to the test body, which is
        // gone by now.
        engine::Application::SetUrlOpener(nullptr);
        engine::Application::ClearQuitRequest();
        OptionsFixture::TearDown();
    }
};

TEST_F(TitleWidgetsTest, MenuEntriesGrowLightAndTakeTheFocusUnderThePointer) {
    OpenMainMenu();
    GameObject* options = Under(Main(), "Options");
    GameObject* play = Under(Main(), "Play");
    ASSERT_NE(options, nullptr);
    auto* face = options->GetComponent<engine::Image>();
    // Kept as the baseline: the sprite must differ while the pointer is over the entry and be this
    // same one again afterwards.
    engine::Sprite* normal = face->sprite;
    ASSERT_EQ(Focused(), play) << "the keys start on Play";

    PointAt(options);
    EXPECT_GT(options->transform()->localScale().x, 1.0f);
    EXPECT_NE(face->sprite, normal);
    EXPECT_EQ(Focused(), options);
    PointAway();
    EXPECT_FLOAT_EQ(options->transform()->localScale().x, 1.0f);
    EXPECT_EQ(face->sprite, normal);
    // The focus the pointer left behind is where the keys go on from.
    Tap("<Keyboard>/enter");
    // Enter opens the options rather than starting a game, which shows that the focus stayed on
    // Options after the pointer left.
    EXPECT_TRUE(WaitFor([&] { return TitleIn<Title::OptionsMenuState>(); }, 1));
}

TEST_F(TitleWidgetsTest, QuitAndTheWebPageAnswerKeysAndPointer) {
    std::vector<std::string> opened;
    // Collects the addresses instead of starting a browser, so the number of openings can be
    // counted.
    engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    OpenMainMenu();
    GameObject* quit = Under(Main(), "Quit");
    GameObject* web = Under(Credits(), "Website");
    ASSERT_NE(web, nullptr);

    // Options is two steps down from Play and Quit is the third.
    for (int i = 0; i < 3; ++i) Tap("<Keyboard>/downArrow");
    ASSERT_EQ(Focused(), quit);
    Tap("<Keyboard>/downArrow");
    ASSERT_EQ(Focused(), web) << "down from Quit reaches the link in the corner";
    Tap("<Keyboard>/enter");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://kelvane.example/");
    // Quit was passed on the way to the link, so this shows that moving the focus over it does not
    // trigger it.
    EXPECT_FALSE(engine::Application::quitRequested());
    Click(web);
    EXPECT_EQ(opened.size(), 2u);

    Tap("<Keyboard>/upArrow");
    ASSERT_EQ(Focused(), quit);
    Tap("<Keyboard>/enter");
    EXPECT_TRUE(engine::Application::quitRequested()) << "Quit from the keys";
    // Without clearing, the request made by the keys would still stand and the pointer check below
    // would pass whatever the click did.
    engine::Application::ClearQuitRequest();
    Click(quit);
    EXPECT_TRUE(engine::Application::quitRequested()) << "Quit from the pointer";
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(TitleWidgetsTest, TheEmbersFlickerOnRealTimeEvenWhenTheGameIsFrozen) {
    OpenMainMenu();
    auto anims = engine::FindObjectsOfType<UI::ImageSpriteAnimation>();
    ASSERT_EQ(anims.size(), 2u);
    // Stops game time only. An animation that ran on scaled time would now stay on one frame.
    engine::Time::timeScale = 0;
    for (UI::ImageSpriteAnimation* anim : anims) {
        ASSERT_EQ(anim->sprites.size(), 3u);
        for (engine::Sprite* s : anim->sprites) ASSERT_NE(s, nullptr) << "every ember frame is drawn";
    }
    std::vector<engine::Sprite*> seen;
    auto* img = anims[0]->image.get();
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Notes a sprite only when it changes, so A A B B C A is kept as A B C A.
        if (seen.empty() || seen.back() != img->sprite) seen.push_back(img->sprite);
    }
    // The scale is shared by the whole program, so it goes back to normal before anything else
    // runs.
    engine::Time::timeScale = 1;
    // With three frames, a fourth entry means the animation moved on past its third picture and
    // did not stop there.
    EXPECT_GE(seen.size(), 4u) << "a second of real time goes round the three frames";
}

TEST_F(TitleWidgetsTest, HintsNameTheKeysThenShowThePadsGlyphs) {
    // The pad is connected before the title opens, yet the hints must still name keys: being
    // plugged in is not enough, it has to be used.
    engine::InputSystem::Get().AddDevice("Gamepad");
    OpenMainMenu();
    GameObject* choose = Under(Credits(), "Choose Hint");
    GameObject* back = Under(Credits(), "Back Hint");
    ASSERT_NE(choose, nullptr);
    ASSERT_NE(back, nullptr);
    auto label = [&](GameObject* h) { return Under(h, "Label")->GetComponent<engine::Text>(); };
    EXPECT_TRUE(label(choose)->enabled());
    EXPECT_FALSE(label(choose)->text.empty());
    // Two different texts show that each hint names its own action and not a shared placeholder.
    EXPECT_NE(label(choose)->text, label(back)->text);
    EXPECT_FALSE(choose->GetComponent<engine::Image>()->enabled());

    engine::InputSystem::Get().script().Tap("<Gamepad>/leftShoulder");  // the pad is in use
    Frames(5);
    for (GameObject* h : {choose, back}) {
        auto* glyph = h->GetComponent<engine::Image>();
        EXPECT_TRUE(glyph->enabled()) << h->name;
        EXPECT_NE(glyph->sprite, nullptr) << h->name;
        EXPECT_FALSE(label(h)->enabled()) << h->name;
    }
    // Distinct glyphs, for the same reason as the distinct texts above.
    EXPECT_NE(choose->GetComponent<engine::Image>()->sprite, back->GetComponent<engine::Image>()->sprite);
}

// On the map list a double click on a map starts the night; one click only chooses,
// and the locked map starts nothing.
TEST_F(TitleWidgetsTest, ADoubleClickOnAMapStartsTheNight) {
    OpenMainMenu();
    Tap("<Keyboard>/enter");  // Play
    ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::CharacterSelectState>(); }, 2));
    Frames(20);
    Tap("<Keyboard>/enter");  // the first character
    ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::GunSelectState>(); }, 2));
    Frames(20);
    Tap("<Keyboard>/enter");  // the first gun
    ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::ModeSelectState>(); }, 2));
    Frames(2);
    Tap("<Keyboard>/enter");  // Start with the first mode: the map list
    ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::MapSelectState>(); }, 2));
    Frames(20);
    GameObject* list = Title()->mapSelectMenu->gameObject();
    std::vector<GameObject*> maps;
    // The list has other children too; only those that listen for a double click are taken as
    // maps.
    for (engine::Transform* c : list->transform()->children())
        if (c->gameObject()->GetComponent<UI::DoubleClickDetector>()) maps.push_back(c->gameObject());
    GameObject* locked = nullptr;
    for (GameObject* m : maps)
        if (!locked && !m->GetComponent<engine::Button>()->IsInteractable()) locked = m;
    ASSERT_NE(locked, nullptr) << "a fresh save keeps the darkness-gated maps locked";
    // The list is taken in child order, so the first map must be open for the last part of the
    // test to start it.
    ASSERT_TRUE(maps[0]->GetComponent<engine::Button>()->IsInteractable());
    Click(locked);
    Click(locked);
    Frames(3);
    EXPECT_TRUE(TitleIn<Title::MapSelectState>());
    // A long pause, so the clicks on the locked map cannot pair up with the next click and count
    // as a double click.
    Frames(60);
    Click(maps[0]);
    Frames(3);
    EXPECT_TRUE(TitleIn<Title::MapSelectState>()) << "one click only chooses";
    // The second press comes eight frames after the first, counting those inside Click and the
    // three above, close enough together to make a double click.
    Click(maps[0]);
    EXPECT_TRUE(WaitFor([&] { return TitleIn<Title::WaitToLoadIntoBattleState>(); }, 0.5f));
}

// The chosen rune of a row has its level in gold; choosing another moves the gold.
TEST_F(TitleWidgetsTest, TheChosenRuneReadsInGold) {
    OpenMainMenu();
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::CharacterSelectState>(); }, 2));
    Frames(20);
    GameObject* runes = Title()->runesButton->gameObject();
    // Tries up to four steps right, then up to two down, and stops as soon as the runes button has
    // the focus, so a shorter way there also works.
    for (int i = 0; i < 6 && Focused() != runes; ++i) Tap(i < 4 ? "<Keyboard>/rightArrow" : "<Keyboard>/downArrow");
    ASSERT_EQ(Focused(), runes);
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(WaitFor([&] { return TitleIn<Title::RuneMenuCharacterState>(); }, 2));
    Frames(3);
    // A fresh save may not afford a rune, so points are given before the first one is chosen.
    PointsTracker::SetPts(1000);
    auto& row = *Title()->swordRuneTree->rows[0];
    ASSERT_GE(row.runes.size(), 2u);
    auto level = [&](int i) { return row.runes[static_cast<size_t>(i)]->rune->levelText.get(); };
    // Read before anything is chosen, as the colour that an unchosen rune must have and return to.
    const engine::Color plain = level(0)->color;
    const engine::Color gold = engine::Color::FromBytes(0xF7, 0xCF, 0x5C);
    // If the two colours were equal, the checks below could not tell a chosen rune from the
    // others.
    ASSERT_NE(plain, gold);
    // Choosing a rune here takes a held key, not a tap: 0.8 seconds turned into a number of frames
    // by the length of one frame.
    auto hold = [&] {
        engine::InputSystem::Get().script().Press("<Keyboard>/enter");
        Frames(static_cast<int>(0.8f / kDt));
        engine::InputSystem::Get().script().Release("<Keyboard>/enter");
        Frames(2);
    };
    // The hold acts on whatever has the focus, so this is checked first; otherwise a wrong rune
    // could be bought.
    ASSERT_EQ(Focused(), row.runes[0]->gameObject());
    hold();
    ASSERT_EQ(row.toggleIndex(), 0);
    EXPECT_EQ(level(0)->color, gold);
    EXPECT_EQ(level(1)->color, plain);
    Tap("<Keyboard>/rightArrow");
    ASSERT_EQ(Focused(), row.runes[1]->gameObject());
    hold();
    ASSERT_EQ(row.toggleIndex(), 1);
    // Only one rune of a row is chosen at a time, so the first has to lose its gold when the
    // second gains it.
    EXPECT_EQ(level(0)->color, plain);
    EXPECT_EQ(level(1)->color, gold);
}

}  // namespace
}  // namespace kelvane
