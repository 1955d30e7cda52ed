// Pointer raycasts, canvas groups, selection, navigation and the widgets that use them.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::UIScene;

namespace {

// Counts every event it receives.
class Probe : public Behaviour,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public ISelectHandler,
              public IDeselectHandler,
              public ISubmitHandler,
              public ICancelHandler {
public:
    // Keyed by short event names. The handlers create an entry on first use, so an event that
    // never came has none.
    std::map<std::string, int> n;
    void OnPointerEnter(PointerEventData&) override { ++n["enter"]; }
    void OnPointerExit(PointerEventData&) override { ++n["exit"]; }
    void OnPointerDown(PointerEventData&) override { ++n["down"]; }
    void OnPointerUp(PointerEventData&) override { ++n["up"]; }
    void OnPointerClick(PointerEventData&) override { ++n["click"]; }
    void OnSelect(BaseEventData&) override { ++n["select"]; }
    void OnDeselect(BaseEventData&) override { ++n["deselect"]; }
    void OnSubmit(BaseEventData&) override { ++n["submit"]; }
    void OnCancel(BaseEventData&) override { ++n["cancel"]; }
};

// Looks up without inserting, so asking about an event that never came gives 0 and leaves the map
// unchanged.
int Count(Probe* p, const char* what) { return p->n.count(what) ? p->n.at(what) : 0; }

}  // namespace

TEST_F(UIScene, ClickReachesAButtonBehindANonBlockingGroupButNotBehindABlockingOne) {
    int clicks = 0;
    Button* button = MakeButton("play", {0, 0});
    button->onClick.AddListener(Delegate<>(this, [&] { ++clicks; }));
    // A full-screen panel drawn over the button (a later sibling).
    RectTransform* overlay = Element("overlay", canvas->transform(), {0, 0}, {800, 600});
    // The Image is what gives the panel something for the pointer to hit; the group then decides
    // whether that hit counts.
    overlay->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();

    struct Case {
        bool blocks;
        int expectClicks;
    };
    // Goes back to non-blocking at the end, to show that the flag is read afresh and can be
    // switched both ways on a live group.
    const Case cases[] = {{false, 1}, {true, 0}, {false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks ? "blocking" : "non-blocking");
        clicks = 0;
        group->blocksRaycasts = c.blocks;
        Click(Screen({0, 0}));
        EXPECT_EQ(clicks, c.expectClicks);
        // The hovered object is the winner of the raycast. When blocking, the click therefore
        // lands on the panel rather than vanishing.
        EXPECT_EQ(events->hoveredObject(), c.blocks ? overlay->gameObject() : button->gameObject());
    }
}

TEST_F(UIScene, NonInteractableGroupsAndButtonsSwallowClicks) {
    int clicks = 0;
    RectTransform* panel = Element("panel", canvas->transform(), {0, 0}, {400, 300});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Button* button = MakeButton("ok", {0, 0}, {80, 40}, panel->transform());
    button->onClick.AddListener(Delegate<>(this, [&] { ++clicks; }));
    group->interactable = false;
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    // The button's own flag is still true here; the group above it is enough to put it in the
    // disabled state.
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    group->interactable = true;
    button->interactable = false;
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    Click(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // A press that is released elsewhere is not a click.
    PointAt(Screen({0, 0}));
    // Holding over the button for a frame is the press. The pointer then moves off with the button
    // still held, and the release happens over empty space, so the count stays at the 1 from the
    // click before.
    input.next.pointerHeld = true;
    Frame();
    PointAt(Screen({300, 250}));
    input.next.pointerHeld = false;
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIScene, HigherCanvasesAndLaterSiblingsTakeThePointerFirst) {
    Button* under = MakeButton("under", {0, 0});
    Button* over = MakeButton("over", {10, 0});
    GameObject* topGo = GameObject::Create("TopCanvas");
    auto* top = topGo->AddComponent<Canvas>();
    top->sortingOrder = 5;
    // Centred at -30 and 40 wide, it covers x -50 to -10, so the probe point at -25 lies on all
    // three buttons and the order of hits is decided by canvas and sibling order alone.
    Button* popup = MakeButton("popup", {-30, 0}, {40, 40}, top->transform());
    std::vector<RaycastResult> hits;
    events->RaycastAll(Screen({-25, 0}), hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, popup->gameObject());
    EXPECT_EQ(hits[1].gameObject, over->gameObject());
    EXPECT_EQ(hits[2].gameObject, under->gameObject());
    // Drops the second canvas below the first, so the later sibling on the main canvas becomes the
    // front hit.
    top->sortingOrder = -5;
    events->RaycastAll(Screen({-25, 0}), hits);
    EXPECT_EQ(hits[0].gameObject, over->gameObject());
    // Takes the button out of raycasts while it stays visible and enabled, which lets the pointer
    // through to the one behind.
    over->GetComponent<Image>()->raycastTarget = false;
    events->RaycastAll(Screen({-25, 0}), hits);
    EXPECT_EQ(hits[0].gameObject, under->gameObject());
}

TEST_F(UIScene, EnterExitSelectAndDeselectFireOnceEach) {
    RectTransform* card = Element("card", canvas->transform(), {-100, 0}, {120, 160});
    card->gameObject()->AddComponent<Image>();
    Probe* cardProbe = card->gameObject()->AddComponent<Probe>();
    // Two halves inside the card: moving between them must not exit or re-enter the card.
    RectTransform* a = Element("a", card->transform(), {0, 40}, {120, 80});
    a->gameObject()->AddComponent<Image>();
    Probe* pa = a->gameObject()->AddComponent<Probe>();
    RectTransform* b = Element("b", card->transform(), {0, -40}, {120, 80});
    b->gameObject()->AddComponent<Image>();
    Probe* pb = b->gameObject()->AddComponent<Probe>();

    // Repeating the same point checks that a resting pointer does not enter again. The points lie
    // in the upper half, in the lower half and outside the card, so the card is left just once, on
    // the third move.
    for (int i = 0; i < 5; ++i) PointAt(Screen({-100, 40}));
    for (int i = 0; i < 5; ++i) PointAt(Screen({-100, -40}));
    for (int i = 0; i < 5; ++i) PointAt(Screen({300, 250}));
    EXPECT_EQ(Count(cardProbe, "enter"), 1);
    EXPECT_EQ(Count(cardProbe, "exit"), 1);
    EXPECT_EQ(Count(pa, "enter"), 1);
    EXPECT_EQ(Count(pa, "exit"), 1);
    EXPECT_EQ(Count(pb, "enter"), 1);
    EXPECT_EQ(Count(pb, "exit"), 1);

    events->SetSelectedGameObject(a->gameObject());
    // The event counts below would read 2 for the first half if a repeated selection were sent on.
    events->SetSelectedGameObject(a->gameObject());  // selecting again sends nothing
    events->SetSelectedGameObject(b->gameObject());
    Runtime::Get().StepFrames(3);
    EXPECT_EQ(Count(pa, "select"), 1);
    EXPECT_EQ(Count(pa, "deselect"), 1);
    EXPECT_EQ(Count(pb, "select"), 1);
    EXPECT_EQ(Count(pb, "deselect"), 0);
    EXPECT_EQ(Count(cardProbe, "select"), 0);  // selection goes to the object, not its parents

    // Set before Submit, so the same step carries both a cancel and a submit, and the selected
    // object must receive the two of them.
    input.next.cancel = true;
    Submit();
    EXPECT_EQ(Count(pb, "submit"), 1);
    EXPECT_EQ(Count(pb, "cancel"), 1);
    EXPECT_EQ(Count(pa, "submit"), 0);
}

TEST_F(UIScene, PressSelectsAndClickFollowsDownAndUpOnTheSameObject) {
    RectTransform* r = Element("target", canvas->transform(), {0, 0}, {100, 100});
    r->gameObject()->AddComponent<Image>();
    Probe* p = r->gameObject()->AddComponent<Probe>();
    Click(Screen({0, 0}));
    EXPECT_EQ(Count(p, "down"), 1);
    EXPECT_EQ(Count(p, "up"), 1);
    EXPECT_EQ(Count(p, "click"), 1);
    // The object has no Button, yet a press selects it and its select handler is told.
    EXPECT_EQ(Count(p, "select"), 1);
    EXPECT_EQ(events->currentSelectedGameObject(), r->gameObject());
    // Pressing empty space clears the selection.
    Click({790, 590});
    // The deselect comes from pressing where nothing is hit, near the corner of the screen and
    // well outside the target.
    EXPECT_EQ(Count(p, "deselect"), 1);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(UIScene, PadNavigationMovesToTheNearestButtonInEachDirectionAndSubmitClicksIt) {
    // A plus of buttons around a centre one, with a farther button beyond the right one.
    std::map<std::string, Button*> b;
    std::map<std::string, int> clicks;
    const std::pair<const char*, Vector2> layout[] = {
        {"centre", {0, 0}},   {"up", {0, 100}},      {"down", {0, -100}}, {"left", {-150, 10}},
        {"right", {150, -10}}, {"farRight", {300, 0}}, {"upRight", {160, 160}},
    };
    for (auto& [name, pos] : layout) {
        b[name] = MakeButton(name, pos);
        // The callback outlives this pass of the loop, so it gets its own copy of the name. A
        // structured binding also cannot be captured by a plain lambda capture in C++17.
        std::string key = name;
        b[name]->onClick.AddListener(Delegate<>(b[name], [&clicks, key] { ++clicks[key]; }));
    }
    // The event system selects its first entry on its first frame...
    GameObject* ego = GameObject::Create("PadEvents");
    auto* padEvents = ego->AddComponent<EventSystem>();
    padEvents->SetInputSource(&input);
    // Two active event systems would both act on the same input, so the fixture's one is switched
    // off and the pointer is moved to the new one, which the checks below read.
    events->SetEnabled(false);
    events = padEvents;
    // Set before the first frame, since that is when the new event system looks at it.
    events->firstSelectedGameObject = b["centre"]->gameObject();
    Frame();
    EXPECT_EQ(events->currentSelectedGameObject(), b["centre"]->gameObject());
    // ...and again when a push comes with nothing selected (after a click on empty space).
    Click({5, 5});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    // With nothing selected, the push brings back the first entry and goes no further: the result
    // is the centre button, not the one to its right.
    Navigate({1, 0});
    EXPECT_EQ(events->currentSelectedGameObject(), b["centre"]->gameObject());

    struct Step {
        Vector2 dir;
        const char* expect;
    };
    // Each step starts where the last one ended. From the centre, right is 150 away and farRight
    // 300, so right comes first. In the last step the start is left at (-150, 10): up lies at an
    // offset of (150, 90), much nearer than upRight at (310, 150), while the centre is slightly
    // below and so off the mostly upward direction.
    const Step steps[] = {
        {{1, 0}, "right"},     {{1, 0}, "farRight"}, {{-1, 0}, "right"},  {{-1, 0}, "centre"},
        {{0, 1}, "up"},        {{0, -1}, "centre"},  {{0, -1}, "down"},   {{0, -1}, "down"},  // nothing further down
        {{0, 1}, "centre"},    {{-1, 0}, "left"},    {{0.2f, 0.9f}, "up"},
    };
    for (const Step& s : steps) {
        Navigate(s.dir);
        // Stops at the first wrong step, because the later ones would start from the wrong button
        // and fail for no reason of their own.
        ASSERT_EQ(events->currentSelectedGameObject(), b[s.expect]->gameObject())
            << "after (" << s.dir.x << ", " << s.dir.y << ")";
    }
    Submit();
    EXPECT_EQ(clicks["up"], 1);
    // Confirms that moving the selection clicks nothing, and that the earlier click on empty space
    // reached no button.
    EXPECT_EQ(clicks.size(), 1u);

    // Non-interactable buttons are skipped; explicit links win over geometry.
    b["centre"]->Select();
    b["right"]->interactable = false;
    // Distance alone does not decide: upRight is about 226 away and farRight 300, but farRight
    // lies straight in the pushed direction and wins.
    Navigate({1, 0});
    EXPECT_EQ(events->currentSelectedGameObject(), b["farRight"]->gameObject());
    b["centre"]->Select();
    // Explicit mode replaces the geometric search altogether. A push to the right follows the link
    // to upRight, and a push up goes nowhere, although a button sits directly above.
    b["centre"]->navigation.mode = NavigationMode::Explicit;
    b["centre"]->navigation.selectOnRight = b["upRight"];
    Navigate({1, 0});
    EXPECT_EQ(events->currentSelectedGameObject(), b["upRight"]->gameObject());
    b["centre"]->Select();
    Navigate({0, 1});  // no explicit link up: stays
    EXPECT_EQ(events->currentSelectedGameObject(), b["centre"]->gameObject());
}

TEST_F(UIScene, HeldDirectionRepeatsAfterADelayOnRealTime) {
    std::vector<Button*> row;
    // Names formatted, not "b" + std::to_string(i): that trips a false -Wrestrict in GCC 12 at -O3.
    for (int i = 0; i < 10; ++i) row.push_back(MakeButton(fmt::format("b{}", i), {-360.0f + i * 80, 0}, {70, 40}));
    row[0]->Select();
    Time::timeScale = 0;  // menus work while the game is paused
    // Stays set for the whole run below, so it acts as a held direction rather than separate
    // pushes.
    input.next.navigate = {1, 0};
    Runtime::Get().StepFrames(60);  // 1 s: one move, then repeats every 0.1 s after 0.5 s
    input.next.navigate = {};
    Frame();
    GameObject* sel = events->currentSelectedGameObject();
    // Stays at -1 if the selection is on none of the row's buttons, which then fails the lower
    // bound below.
    int index = -1;
    for (int i = 0; i < 10; ++i)
        if (row[static_cast<size_t>(i)]->gameObject() == sel) index = i;
    // One move at once plus repeats at about 0.5, 0.6 and so on up to 1.0 s gives 6 or 7 moves.
    // The range leaves room for a repeat falling just inside or outside a frame.
    EXPECT_GE(index, 5);
    EXPECT_LE(index, 7);
}

TEST_F(UIScene, ButtonsFadeToTheirStateColoursOnRealTime) {
    Button* button = MakeButton("tinted", {0, 0});
    button->colors.highlightedColor = {1, 1, 0, 1};
    button->colors.pressedColor = {1, 0, 0, 1};
    button->colors.selectedColor = {0, 1, 0, 1};
    button->colors.fadeDuration = 0.1f;
    auto* img = button->GetComponent<Image>();
    Time::timeScale = 0;  // highlights fade in a paused game too
    Frame();
    EXPECT_EQ(img->transitionTint, button->colors.normalColor);
    PointAt(Screen({0, 0}));
    EXPECT_NE(img->transitionTint, (Color{1, 1, 0, 1}));  // on its way
    // One frame is about a sixth of the 0.1 s fade, so blue has started to fall towards 0, while
    // red, which is 1 in the highlight colour, stays near 1.
    EXPECT_GT(img->transitionTint.r, 0.99f);
    EXPECT_LT(img->transitionTint.b, 1.0f);
    // Seven frames of 1/60 s are about 0.117 s, just past the fade time, so the tint must have
    // reached its target exactly.
    Runtime::Get().StepFrames(7);
    EXPECT_EQ(img->transitionTint, (Color{1, 1, 0, 1}));
    struct Step {
        bool held;
        Vector2 pointer;
        Color expect;
    };
    // In the second step the pointer is released away from the button, so neither the pressed nor
    // the highlighted colour applies. The press had selected the button, which leaves the selected
    // colour.
    const Step steps[] = {
        {true, Screen({0, 0}), {1, 0, 0, 1}},  // pressed
        {false, {700, 500}, {0, 1, 0, 1}},     // released elsewhere: still selected
    };
    for (const Step& s : steps) {
        input.next.pointerHeld = s.held;
        PointAt(s.pointer);
        Runtime::Get().StepFrames(7);
        EXPECT_EQ(img->transitionTint, s.expect);
    }
    button->interactable = false;
    // With no fade time the new colour must be in place after a single frame.
    button->colors.fadeDuration = 0;
    Frame();
    EXPECT_EQ(img->transitionTint, button->colors.disabledColor);
}

TEST_F(UIScene, ToggleGroupKeepsExactlyOneOn) {
    GameObject* gg = GameObject::Create("group");
    gg->transform()->SetParent(canvas->transform(), false);
    auto* group = gg->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    // One list of notifications per toggle, in order, so the test can check how often each was
    // told as well as its final state.
    std::vector<std::vector<bool>> changes(3);
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = Element(fmt::format("t{}", i), canvas->transform(), {-100.0f + i * 100, 0}, {60, 60});
        rt->gameObject()->AddComponent<Image>();
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        // The index is copied because the loop variable is gone by the time a toggle changes; the
        // lists are shared by reference and outlive the clicks.
        t->onValueChanged.AddListener(Delegate<bool>(t, [&changes, i](bool on) { changes[static_cast<size_t>(i)].push_back(on); }));
        toggles.push_back(t);
    }
    Frame();  // the group's first frame switches the first toggle on
    EXPECT_TRUE(toggles[0]->isOn);
    // The toggles sit at x = -100, 0 and 100, so this hits the third. Turning it on makes the
    // group turn the first one off.
    Click(Screen({100, 0}));
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
    Click(Screen({100, 0}));  // clicking the one that is on keeps it on
    EXPECT_TRUE(toggles[2]->isOn);
    // On from the group's first frame, off from the click on the third toggle.
    EXPECT_EQ(changes[0], (std::vector<bool>{true, false}));
    // A single entry, so the click that left the toggle on sent no notification.
    EXPECT_EQ(changes[2], (std::vector<bool>{true}));
    EXPECT_TRUE(changes[1].empty());
    // Lifts the rule that one toggle must stay on, so the same click that had no effect before now
    // switches the toggle off and leaves the group empty.
    group->allowSwitchOff = true;
    Click(Screen({100, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
    // Skips the listeners but still changes the state the group sees, as the list of active
    // toggles below shows.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes[1].empty());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(UIScene, SliderFollowsThePointerAndStepsWithThePad) {
    RectTransform* rt = Element("volume", canvas->transform(), {0, 0}, {200, 20});
    rt->gameObject()->AddComponent<Image>();
    RectTransform* fill = Element("fill", rt->transform(), {0, 0}, {0, 0});
    RectTransform* handle = Element("handle", rt->transform(), {0, 0}, {10, 0});
    auto* s = rt->gameObject()->AddComponent<Slider>();
    // The slider places both rects itself: the fill ends at the value and the handle is centred on
    // it, which is why they can start with no width or a fixed one.
    s->fillRect = fill;
    s->handleRect = handle;
    std::vector<float> seen;
    s->onValueChanged.AddListener(Delegate<float>(s, [&](float v) { seen.push_back(v); }));
    Click({350, 300});  // a quarter of the way along 300..500
    // The track is 200 wide around x = 400, so it runs from 300 to 500, and (350 - 300) / 200 =
    // 0.25.
    EXPECT_NEAR(s->value, 0.25f, 1e-4f);
    EXPECT_NEAR(fill->worldRect().xMax(), 350, 1e-3f);
    EXPECT_NEAR(handle->worldRect().center().x, 350, 1e-3f);
    // Dragging past the end clamps.
    PointAt({350, 300});
    input.next.pointerHeld = true;
    Frame();
    // 400 and 450 are on the track, at 0.5 and 0.75. 600 is 100 past its right end and must give
    // 1, not 1.5.
    for (float x : {400.0f, 450.0f, 600.0f}) PointAt({x, 300});
    input.next.pointerHeld = false;
    Frame();
    EXPECT_EQ(s->value, 1.0f);
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    // With whole numbers on, 4.4 is rounded to 4 before it is stored.
    s->SetValue(4.4f);
    EXPECT_EQ(s->value, 4.0f);
    s->Select();
    // In whole-number mode a push changes the value by 1: 4 to 5, then two pushes left to 3. The
    // slider uses the push itself instead of passing the selection on.
    Navigate({1, 0});
    EXPECT_EQ(s->value, 5.0f);
    Navigate({-1, 0});
    Navigate({-1, 0});
    EXPECT_EQ(s->value, 3.0f);
    s->SetValueWithoutNotify(7);
    // The value is 7 by now, but the last notification is still the 3 from the pad.
    EXPECT_EQ(seen.back(), 3.0f);
    // Neighbouring entries may not be equal. Pressing at 350 when the value is already 0.25, for
    // example, must not notify a second time.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);  // only real changes notify
}

TEST_F(UIScene, ScrollViewScrollsByWheelAndBarAndKeepsTheSelectedEntryVisible) {
    RectTransform* view = Element("scroll", canvas->transform(), {0, 0}, {200, 200});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Element("content", view->transform(), {0, 0}, {0, 0});
    // Anchors along the view's top edge with the pivot on the content's own top edge, so
    // anchoredPosition.y is the distance scrolled: 0 at the top, growing as the list moves up.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = true;
    v->childForceExpandHeight = false;
    // Takes the content's height from the layout, so ten entries of 50 give the 500 checked below
    // without a height being set by hand.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    std::vector<Button*> entries;
    for (int i = 0; i < 10; ++i) entries.push_back(MakeButton("entry" + std::to_string(i), {0, 0}, {200, 50}, content->transform()));
    RectTransform* barRt = Element("bar", canvas->transform(), {110, 0}, {10, 200});
    RectTransform* barHandle = Element("handle", barRt->transform(), {0, 0}, {0, 0});
    auto* bar = barRt->gameObject()->AddComponent<Scrollbar>();
    bar->handleRect = barHandle;
    // Puts value 1 at the top of the bar, which matches the normalized scroll position, also 1 at
    // the top.
    bar->direction = SliderDirection::BottomToTop;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->verticalScrollbar = bar;
    // Lets the layout size the content and the scroll view read that size before the checks.
    Runtime::Get().StepFrames(2);
    EXPECT_NEAR(content->size().y, 500, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // starts at the top
    // The handle's share is the visible part of the content: 200 / 500 = 0.4.
    EXPECT_NEAR(bar->size, 0.4f, 1e-4f);

    PointAt(Screen({0, 0}));
    input.next.scroll = {0, -2};  // two notches down
    Frame();
    // Two notches moved the content by 60, so one notch is 30.
    EXPECT_NEAR(content->anchoredPosition.y, 60, 1e-3f);
    // Twenty more notches would add 600, far beyond the limit. The content can move by 500 - 200 =
    // 300, where its bottom edge meets the view's.
    for (int i = 0; i < 20; ++i) {
        input.next.scroll = {0, -1};
        Frame();
    }
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);  // clamped at the bottom
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    // Gives the bar a further frame to take over the position the wheel has set.
    Frame();
    EXPECT_NEAR(bar->value, 0.0f, 1e-4f);

    bar->SetValue(1.0f);  // the bar drives the view
    // Read without a frame in between: setting the bar moves the content at once.
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);

    // Navigating down the list scrolls the selected entry into view.
    entries[0]->Select();
    // Six pushes down from entry 0 reach entry 6. It ends 350 below the content's top, so a 200
    // high view has to scroll by at least 350 - 200 = 150, and the view moves no further than
    // that.
    for (int i = 0; i < 6; ++i) Navigate({0, -1});
    ASSERT_EQ(events->currentSelectedGameObject(), entries[6]->gameObject());
    Rect sel = entries[6]->GetComponent<RectTransform>()->worldRect();
    Rect vr = view->worldRect();
    EXPECT_GE(sel.y, vr.y - 1e-3f);
    EXPECT_LE(sel.yMax(), vr.yMax() + 1e-3f);
    EXPECT_NEAR(content->anchoredPosition.y, 150, 1e-3f);  // entry 6 spans 300..350 below the top

    // Entries scrolled out of view cannot be clicked through the mask.
    int hidden = 0;
    entries[0]->onClick.AddListener(Delegate<>(this, [&] { ++hidden; }));
    Click(Screen({0, 120}));  // where entry 0 would be, above the view
    EXPECT_EQ(hidden, 0);
}

TEST_F(UIScene, DraggingAListScrollsItAndIsNotAClickOnTheEntryUnderThePointer) {
    RectTransform* view = Element("scroll", canvas->transform(), {0, 0}, {200, 200});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Element("content", view->transform(), {0, 0}, {200, 600});
    // Hangs the content from the view's top edge, so its anchoredPosition.y is again the scrolled
    // distance. At 600 high in a 200 high view it has 400 to move, and the drag below stays well
    // inside that.
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    int clicks = 0;
    Button* entry = MakeButton("entry", {0, -50}, {200, 100}, content->transform());
    RectTransform* ert = entry->GetComponent<RectTransform>();
    // With its centre 50 below the content's top and a height of 100, the entry covers the upper
    // half of the view, y 0 to 100, where the press lands.
    ert->anchorMin = ert->anchorMax = {0.5f, 1};  // the first entry, under the view's top edge
    entry->onClick.AddListener(Delegate<>(this, [&] { ++clicks; }));
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    Frame();

    // Press on the entry (which selects it), move up past the drag threshold, release.
    PointAt(Screen({0, 50}));
    input.next.pointerHeld = true;
    Frame();
    // Starting from 50, the first two moves reach 5 and 8 px and stay under the threshold. The
    // jump to 80 starts the drag and counts 22 px from 58; the last move adds 50, which makes 72.
    for (float y : {55.0f, 58.0f, 80.0f, 130.0f}) PointAt(Screen({0, y}));
    input.next.pointerHeld = false;
    Frame();
    EXPECT_EQ(clicks, 0);
    // The drag starts past 10 px (at 80); the 8 px moved before it are not applied.
    EXPECT_NEAR(content->anchoredPosition.y, 72, 1e-3f);
    // A short press without moving is still a click (the entry now shows at 72..100).
    Click(Screen({0, 85}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIScene, TabWalksTheEntriesInReadingOrderAndCancelGoesUpToTheScreenThatAnswersIt) {
    // A screen (the probe) holding two rows of buttons; the hidden one is skipped.
    RectTransform* screen = Element("screen", canvas->transform(), {0, 0}, {600, 400});
    auto* probe = screen->gameObject()->AddComponent<Probe>();
    // Created in the order topRight, bottom, topLeft, which is not the reading order, so tabbing
    // by creation order would fail the checks below.
    Button* topRight = MakeButton("topRight", {100, 60}, {80, 40}, screen->transform());
    Button* bottom = MakeButton("bottom", {0, -60}, {80, 40}, screen->transform());
    // Two units higher than its neighbour. A strict sort by height would still put it first, but
    // the two must count as one row, read from left to right.
    Button* topLeft = MakeButton("topLeft", {-100, 62}, {80, 40}, screen->transform());  // same row, a little off
    Button* off = MakeButton("off", {0, 0}, {80, 40}, screen->transform());
    // Sits between the two rows, so it would come up between topRight and bottom if disabled
    // buttons were not skipped.
    off->interactable = false;
    Frame();
    // Asks for one step to the next entry and runs the frame that carries it out; the request is
    // made anew on each call.
    auto tab = [&] {
        input.next.next = true;
        Frame();
    };
    tab();  // nothing focused: the first entry
    EXPECT_EQ(events->currentSelectedGameObject(), topLeft->gameObject());
    // The third step goes from the last entry back to the first, so the walk wraps round.
    for (Button* expect : {topRight, bottom, topLeft}) {
        tab();
        EXPECT_EQ(events->currentSelectedGameObject(), expect->gameObject());
    }
    // Turns the same request into a step back and stays set for both tabs. From topLeft the walk
    // wraps to bottom, then goes on to topRight.
    input.next.backwards = true;  // Shift+Tab goes back round
    for (Button* expect : {bottom, topRight}) {
        tab();
        EXPECT_EQ(events->currentSelectedGameObject(), expect->gameObject());
    }
    input.next.backwards = false;
    // The selection is on topRight, which does not handle cancel, so the event climbs to its
    // parent, where the probe counts it once.
    input.next.cancel = true;
    Frame();
    EXPECT_EQ(Count(probe, "cancel"), 1) << "a button has no answer to Cancel; its screen has";
}
