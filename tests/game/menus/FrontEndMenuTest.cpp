// The front-end family: menus that listen to their entries only while shown,
// transitions, data list menus with a remembered selection, menus that grow at run
// time and the description of the selected entry.
#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/extensions/DataListMenu.h"
#include "ui/extensions/MenuEntryDescription.h"
#include "ui/extensions/PanelTransition.h"

using namespace menutest;
using namespace kelvane::UIExtensions;

namespace menutest {
// An entry carrying a number, shown as its label.
class NumberUI : public DataUI<int> {
public:
    // Counts the calls of SetProperties; the number itself is held by the DataUI base, which
    // MakeMenu fills through defaultData.
    int shownTimes = 0;
    void SetProperties() override { ++shownTimes; }
};
using NumberListMenu = DynamicMenu<int>;
// Follows the selected entry of the menu it is given and keeps the last number it was told. The
// menu field is set by hand in the test, before the object wakes.
class NumberDescription : public MenuEntryDescription<NumberListMenu, int> {
public:
    // Starts at -1, a value no entry carries, so a later 10 or 77 can only have come through
    // SetProperties.
    int shown = -1;
    void SetProperties(int d) override { shown = d; }
};
ENGINE_TYPE(NumberUI, engine::Behaviour) { KELVANE_DATA_UI_FIELDS(NumberUI); }
}  // namespace menutest

namespace {

class FrontEndMenuTest : public MenuScene {
protected:
    // Builds the menu asleep and leaves it so: the caller sets any further fields and then
    // activates it, and waking finds the entries in place. Entry i carries 10 * (i + 1), so index
    // 3 holds 40. The entries stand 100 apart from x = -150, so four of them reach from -150 to
    // 150 inside the 400 wide panel.
    NumberListMenu* MakeMenu(int entries) {
        auto* m = MakePanel<NumberListMenu>("menu", {0, 0}, {400, 300}, false);
        for (int i = 0; i < entries; ++i) {
            ButtonExtension* e = MakeExtendedButton("e" + std::to_string(i), m->transform(), {-150.0f + 100 * i, 0});
            e->gameObject()->AddComponent<NumberUI>()->defaultData = 10 * (i + 1);
            m->entries.push_back(e);
        }
        return m;
    }
};

// Follows the listening through every order of Show and Hide. Each press is checked against the
// whole list of clicks, so a listener left behind or added twice shows up as an extra number.
TEST_F(FrontEndMenuTest, AMenuShownHiddenAndShownAgainRaisesOneClickPerClick) {
    NumberListMenu* menu = MakeMenu(3);
    menu->gameObject()->SetActive(true);
    std::vector<int> clicks;
    menu->onClick.AddListener({this, [&](int i) { clicks.push_back(i); }});
    Frames(2);
    Button* second = menu->entries[1]->button.get();

    second->Press();
    EXPECT_TRUE(clicks.empty());  // not shown yet: not listening
    menu->Show();
    menu->Hide();
    second->Press();
    EXPECT_TRUE(clicks.empty());
    menu->Show();
    menu->Show();  // a second Show adds nothing
    second->Press();
    EXPECT_EQ(clicks, std::vector<int>{1});
    // After a full Hide and Show one press must still give one number: the two presses below turn
    // {1} into {1, 1, 2}.
    menu->Hide();
    menu->Show();
    second->Press();
    menu->entries[2]->button->Press();
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 2}));
}

TEST_F(FrontEndMenuTest, ShowSelectsTheLastSelectedEntryAndCancelIsReported) {
    NumberListMenu* menu = MakeMenu(3);
    menu->gameObject()->SetActive(true);
    int cancels = 0;
    menu->onCancel.AddListener({this, [&] { ++cancels; }});
    Frames(2);
    menu->Show();
    EXPECT_EQ(events->currentSelectedGameObject(), menu->entries[0]->gameObject());
    // Two steps to the right from entry 0 end on entry 2, and the menu's index follows the event
    // system's selection.
    Navigate({1, 0});
    Navigate({1, 0});
    EXPECT_EQ(menu->index, 2);
    // Set on the input for the coming frame; the Frame call below is what delivers it.
    input.next.cancel = true;
    Frame();
    EXPECT_EQ(cancels, 1);
    menu->Hide();
    // Empties the event system's selection, so that entry 2 below can only come from the index the
    // menu remembered while hidden.
    events->SetSelectedGameObject(nullptr);
    menu->Show();
    EXPECT_EQ(events->currentSelectedGameObject(), menu->entries[2]->gameObject());
}

// The stored number may come from a menu that had more entries, so it is clamped to the entries
// present on waking. With four entries the last index is 3: a stored 7 becomes 3, -2 becomes 0 and
// 2 stays as it is.
TEST_F(FrontEndMenuTest, AStoredLastSelectionIsKeptInRange) {
    struct Case {
        int stored, expected;
    };
    for (const Case c : {Case{7, 3}, Case{-2, 0}, Case{2, 2}}) {
        SCOPED_TRACE(c.stored);
        Preferences::SetInt("TestLastEntry", c.stored);
        NumberListMenu* menu = MakeMenu(4);
        menu->saveLastSelectionToPlayerPrefs = true;
        menu->playerPrefsKey = "TestLastEntry";
        // The key and the flag must be set before this, as the stored index is taken on waking: it
        // is checked below without a frame in between.
        menu->gameObject()->SetActive(true);
        EXPECT_EQ(menu->index, c.expected);
        ASSERT_EQ(menu->dataUIs.size(), 4u);
        EXPECT_EQ((*menu)[3], 40);
        // Takes the menu out at once, so the next case starts without the old one and its entries.
        Object::DestroyImmediate(menu->gameObject());
    }
    // The other direction, from selection to storage. The last case left 2 stored, so reading 1 at
    // the end proves that selecting entry 1 wrote it.
    NumberListMenu* menu = MakeMenu(4);
    menu->saveLastSelectionToPlayerPrefs = true;
    menu->playerPrefsKey = "TestLastEntry";
    menu->gameObject()->SetActive(true);
    Frames(1);
    menu->Show();
    menu->entries[1]->button->Select();
    EXPECT_EQ(Preferences::GetInt("TestLastEntry"), 1);
}

// Covers an entry that did not exist when the menu was shown: it must be listened to, hold its
// data, drive the description and fall silent again on Hide, just like the entries placed
// beforehand.
TEST_F(FrontEndMenuTest, EntriesAddedWhileShownAnswerAtOnceAndTheDescriptionFollowsTheSelection) {
    NumberListMenu* menu = MakeMenu(1);
    // The pattern for entries made at run time. It needs the same parts as an entry from MakeMenu:
    // an image, a button, its extension and the widget that holds the number.
    RectTransform* proto = Element("proto", canvas->transform(), {100, 0}, {80, 40});
    proto->gameObject()->AddComponent<Image>();
    proto->gameObject()->AddComponent<Button>();
    proto->gameObject()->AddComponent<ButtonExtension>();
    proto->gameObject()->AddComponent<NumberUI>();
    menu->dataUIPrefab = proto->gameObject();
    GameObject* descObject = GameObject::Create("description");
    // Kept asleep until its menu is set, so that it never wakes without one to follow.
    descObject->SetActive(false);
    auto* description = descObject->AddComponent<NumberDescription>();
    description->menu = menu;
    menu->gameObject()->SetActive(true);
    descObject->SetActive(true);
    std::vector<int> clicks;
    menu->onClick.AddListener({this, [&](int i) { clicks.push_back(i); }});
    Frames(1);
    menu->Show();

    // No frame runs between adding the entry and pressing it, so the menu has to start listening
    // inside Add rather than on a later update.
    menu->Add(77);
    ASSERT_EQ(menu->entries.size(), 2u);
    EXPECT_EQ((*menu)[1], 77);
    menu->entries[1]->button->Press();
    EXPECT_EQ(clicks, std::vector<int>{1});
    menu->entries[1]->button->Select();
    EXPECT_EQ(description->shown, 77);
    // Entry 0 got 10 from MakeMenu; going back to it shows that the description follows each
    // selection and not just the newest entry.
    menu->entries[0]->button->Select();
    EXPECT_EQ(description->shown, 10);
    // Hide has to stop listening to the added entry too, or the press below would add a second 1.
    menu->Hide();
    menu->entries[1]->button->Press();
    EXPECT_EQ(clicks, std::vector<int>{1});
}

// Runs one panel through its first frame, Show and Hide with three kinds of transition at once.
// Each must arrive exactly at its shown or hidden state, and input is accepted only in the shown
// one.
TEST_F(FrontEndMenuTest, TransitionsReachTheirStatesOnRealTime) {
    auto* panel = MakePanel<Panel>("panel", {0, 0}, {400, 300}, false);
    panel->gameObject()->AddComponent<AlphaTransition>();
    auto* move = panel->gameObject()->AddComponent<MoveTransition>();
    move->entranceFrom = Direction::Left;
    // Entering from the left by 120 puts the hidden panel at x = 0 - 120 = -120, the value
    // expected in the first and last step.
    move->moveAmount = 120;
    RectTransform* child = Element("child", panel->transform(), {0, 0}, {10, 10});
    auto* scale = child->gameObject()->AddComponent<ScaleTransition>();
    scale->scaleWhenHidden = {0.5f, 0.25f};
    panel->gameObject()->SetActive(true);  // wakes with every transition present
    auto* group = panel->GetComponent<CanvasGroup>();
    auto* rect = panel->GetComponent<RectTransform>();
    // Stops game time, so a transition that counted scaled time would never leave its starting
    // state.
    Time::timeScale = 0;

    struct Step {
        const char* what;
        // Null in the first step, which only lets frames pass to see where the panel starts.
        void (Panel::*call)();
        float alpha, x, sx, sy;
        bool interactable;
    };
    const Step steps[] = {{"first frame", nullptr, 0, -120, 0.5f, 0.25f, false},
                          {"show", &Panel::Show, 1, 0, 1, 1, true},
                          {"hide", &Panel::Hide, 0, -120, 0.5f, 0.25f, false}};
    // Two transitions sit on the panel and one on its child, so a count of three shows that
    // children are gathered as well.
    EXPECT_EQ(panel->transitions.size(), 3u);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.call) (panel->*s.call)();
        // Twelve frames are about a fifth of a second; the transitions must be over by then with
        // their default lengths.
        Frames(12);
        EXPECT_FLOAT_EQ(group->alpha, s.alpha);
        EXPECT_FLOAT_EQ(rect->anchoredPosition.x, s.x);
        EXPECT_FLOAT_EQ(child->transform()->localScale().x, s.sx);
        EXPECT_FLOAT_EQ(child->transform()->localScale().y, s.sy);
        EXPECT_EQ(group->interactable, s.interactable);
        EXPECT_EQ(group->blocksRaycasts, s.interactable);
    }
}

// With this flag Hide leaves the panel open to input, so a real click through the pointer still
// reaches the button inside it.
TEST_F(FrontEndMenuTest, APanelInteractableWhenHiddenKeepsTakingInput) {
    auto* panel = MakePanel<Panel>("panel");
    panel->interactableWhenHidden = true;
    int clicks = 0;
    Button* b = MakeButton("b", {0, 0}, {80, 40}, panel->transform());
    b->onClick.AddListener({this, [&] { ++clicks; }});
    Frames(2);
    panel->Show();
    panel->Hide();
    EXPECT_TRUE(panel->interactable());
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
