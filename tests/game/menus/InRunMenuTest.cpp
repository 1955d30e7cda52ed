// The in-run family: panels that start hidden and animate on real time, menus that
// report entries by index, entries that select on hover, and the timed panel.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "ui/AutoShowPanel.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/UITweener.h"

using namespace menutest;
using namespace kelvane::UI;

namespace {

// Receives a text through Menu::SetProperties and keeps it, so a test can see which entry was
// reached.
struct LabelWidget : Widget<std::string> {
    std::string shown;
    void SetProperties(std::string p) override { shown = p; }
};

class InRunMenuTest : public MenuScene {
protected:
    // The panel is active from the start, unlike the front-end menus, and comes up hidden until
    // Show. The three entries are 80 wide and stand 100 apart at x = -100, 0 and 100, so a click
    // at one of these points hits exactly one entry.
    void SetUp() override {
        MenuScene::SetUp();
        panel = MakePanel<Panel>("panel");
        menu = panel->gameObject()->AddComponent<Menu>();
        // Names formatted, not "e" + std::to_string(i): that trips a false -Wrestrict in GCC 12 at -O3.
        for (int i = 0; i < 3; ++i) menu->entries.push_back(MakeEntry(fmt::format("e{}", i), panel->transform(), {-100.0f + 100 * i, 0}));
        menu->ClickEvent.AddListener({this, [this](Object* sender, const InfoEventArgs<int>& a) {
                                          EXPECT_EQ(sender, menu);
                                          clicks.push_back(a.info);
                                      }});
        menu->SelectEvent.AddListener({this, [this](Object*, const InfoEventArgs<int>& a) { selects.push_back(a.info); }});
    }
    Panel* panel = nullptr;
    Menu* menu = nullptr;
    // Every index in the order it was raised; tests compare the whole list, so a doubled or
    // missing event is noticed.
    std::vector<int> clicks, selects;
};

// Follows one panel with a fade on itself and a slide on an entry. Input switches at once with
// Show and Hide, while the looks take their time.
TEST_F(InRunMenuTest, PanelsStartHiddenAndAnimateInAndOutWhileTheGameIsFrozen) {
    auto* group = panel->GetComponent<CanvasGroup>();
    auto* fade = panel->gameObject()->AddComponent<AlphaTween>();
    fade->duration = 0.2f;
    auto* slide = menu->GetEntry(1)->gameObject()->AddComponent<MoveTween>();
    slide->entranceFrom = Direction::Down;
    // Coming from below by 50 puts the hidden entry at y = 0 - 50 = -50.
    slide->moveAmount = 50;
    slide->duration = 0.2f;
    // With game time stopped, only tweens that run on real time can reach the values checked
    // below.
    Time::timeScale = 0;

    Frames(3);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    auto* entryRect = menu->GetEntry(1)->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(entryRect->anchoredPosition.y, -50);
    // Aims at where the entry stands while hidden, not at its place when shown, so that the click
    // is refused by the panel and does not merely miss.
    Click(Screen({0, -50}));  // a hidden panel takes no clicks
    EXPECT_TRUE(clicks.empty());

    panel->Show();
    // Checked before any frame runs: the panel takes input from the start of the animation, not
    // from its end.
    EXPECT_TRUE(panel->interactable());
    EXPECT_TRUE(group->blocksRaycasts);
    // Twenty frames are 0.33 s, enough for the 0.2 s tweens to finish and land on their exact end
    // values.
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(entryRect->anchoredPosition.y, 0);

    panel->Hide();
    // Input is refused immediately as well, so an entry that is still fading out can no longer be
    // clicked.
    EXPECT_FALSE(panel->interactable());
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(entryRect->anchoredPosition.y, -50);
}

// Panels hide themselves when they start. A Show that comes earlier must win, or the panel would
// vanish on its first frame; 15 frames, a quarter of a second, outlast the 0.1 s fade.
TEST_F(InRunMenuTest, APanelShownBeforeItsFirstFrameStaysShown) {
    auto* fade = panel->gameObject()->AddComponent<AlphaTween>();
    fade->duration = 0.1f;
    panel->Show();
    Frames(15);
    EXPECT_TRUE(panel->interactable());
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 1);
}

// While the panel is shown, each frame repairs the focus: a focus that is lost or rests on an
// unusable entry goes to the default, or to the first usable entry if the default cannot take it.
TEST_F(InRunMenuTest, ShowFocusesTheDefaultAndTheFocusStaysOnAUsableEntry) {
    panel->gamepadDefaultSelectable = menu->GetEntry(2);
    Frames(2);
    panel->Show();  // keys need a focus as much as a pad does
    EXPECT_EQ(events->currentSelectedGameObject(), menu->GetEntry(2)->gameObject());
    menu->Select(0);
    // Locking does not move the focus by itself in this check; a frame is run before the new focus
    // is read.
    menu->Lock(0);  // the focused entry can no longer be used
    Frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), menu->GetEntry(2)->gameObject()) << "back on the default";
    menu->Lock(2);
    // Entry 2, the default, is now locked and inactive and entry 0 is still locked, which leaves
    // entry 1 as the only choice.
    menu->SetEntryActive(2, false);
    Frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), menu->GetEntry(1)->gameObject()) << "the first usable entry";
    events->SetSelectedGameObject(nullptr);  // a click on the backdrop
    Frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), menu->GetEntry(1)->gameObject());
    panel->Hide();  // keys must not act on a hidden menu
    Frames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

// Cancel goes first to the selected entry. If nothing listens to that entry's onCancel, the panel
// clicks its cancelButton instead.
TEST_F(InRunMenuTest, CancelPressesThePanelsWayBackUnlessTheEntryAnswersItself) {
    // Made on the panel but not added to the menu's entries, so it has no index and the menu does
    // not report its clicks.
    auto* back = MakeEntry("back", panel->transform(), {0, -80});
    int backs = 0;
    back->onClick.AddListener({this, [&] { ++backs; }});
    panel->cancelButton = back;
    Frames(2);
    panel->Show();
    Frames(1);
    menu->Select(0);
    input.next.cancel = true;
    Frame();
    EXPECT_EQ(backs, 1);
    int entryCancels = 0;
    // Having a listener is what makes the entry answer for itself: the same key press now reaches
    // it, and backs stays at 1.
    menu->GetEntry(0)->onCancel.AddListener({this, [&] { ++entryCancels; }});
    input.next.cancel = true;
    Frame();
    EXPECT_EQ(entryCancels, 1);
    EXPECT_EQ(backs, 1) << "an entry that answers Cancel keeps it";
}

// Drives the entries by pointer and by keys and expects the same two events from both. Selecting
// and clicking are reported apart, so moving along the row leaves the list of clicks alone.
TEST_F(InRunMenuTest, EntriesReportClicksAndSelectionsByIndex) {
    Frames(2);
    panel->Show();  // without a default, the first entry is focused
    EXPECT_EQ(selects, std::vector<int>{0});
    // x = 100 is where entry 2 stands. The pointer arrives first, which selects it, and the press
    // then clicks it.
    Click(Screen({100, 0}));  // hovering selects, clicking clicks
    EXPECT_EQ(clicks, std::vector<int>{2});
    EXPECT_EQ(selects, (std::vector<int>{0, 2}));
    // One step left of entry 2 is entry 1, which is only selected here; Submit then clicks it.
    Navigate({-1, 0});
    EXPECT_EQ(selects, (std::vector<int>{0, 2, 1}));
    Submit();
    EXPECT_EQ(clicks, (std::vector<int>{2, 1}));
}

// Indices outside the entries are logged and otherwise ignored, both too large and negative. The
// search for an available entry passes over locked ones and gives -1 when none is left.
TEST_F(InRunMenuTest, SelectionLockingAndOutOfRangeCalls) {
    Frames(2);
    LogCapture log;
    menu->Select(5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot select menu entry 5. Index out of bounds."));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    EXPECT_EQ(menu->SelectFirstAvailable(), -1);  // a hidden panel's entries are not available
    panel->Show();
    menu->Lock(0);
    EXPECT_EQ(menu->SelectFirstAvailable(), 1);
    EXPECT_EQ(events->currentSelectedGameObject(), menu->GetEntry(1)->gameObject());
    menu->Lock(1);
    menu->Lock(2);
    EXPECT_EQ(menu->SelectFirstAvailable(), -1);
    menu->UnlockAll();
    EXPECT_EQ(menu->SelectFirstAvailable(), 0);

    // Only entry 1 gets the widget, so the call for entry 0 further down has nobody to hand its
    // text to.
    auto* widget = menu->GetEntry(1)->gameObject()->AddComponent<LabelWidget>();
    menu->SetProperties<std::string>(1, "Ember Rounds");
    EXPECT_EQ(widget->shown, "Ember Rounds");
    menu->SetProperties<std::string>(0, "nobody listens");  // no widget: nothing happens
    menu->SetProperties<std::string>(-1, "x");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot set property of entry -1. Index out of bounds."));

    menu->SetEntryActive(2, false);
    EXPECT_FALSE(menu->GetEntry(2)->gameObject()->activeSelf());
}

// The panel should be shown from 0.5 s to 1.5 s. The checks at 0.33, 0.67 and 1.67 s lie on both
// sides of each end, with room for the start of a frame.
TEST_F(InRunMenuTest, AutoShowPanelShowsForItsDurationOnRealTime) {
    // Short against the times checked, so the fade has no bearing on them.
    panel->gameObject()->AddComponent<AlphaTween>()->duration = 0.05f;
    auto* autoShow = panel->gameObject()->AddComponent<AutoShowPanel>();
    autoShow->startTime = 0.5f;
    autoShow->duration = 1;
    Time::timeScale = 0;
    Frames(20);  // 0.33 s
    EXPECT_FALSE(panel->isShown());
    Frames(20);  // 0.67 s
    EXPECT_TRUE(panel->isShown());
    Frames(60);  // 1.67 s
    EXPECT_FALSE(panel->isShown());
}

}  // namespace
