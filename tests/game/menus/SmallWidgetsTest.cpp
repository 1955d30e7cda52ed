// The small helpers menus are built from, each driven the way a player meets it:
// pointer over and off, clicks, toggles switched, keys held, real time passing while
// the game is frozen.
#include <gtest/gtest.h>

#include <memory>

#include "MenuTestScene.h"
#include "engine/render/Sprite.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Animator.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/SmallWidgets.h"

using namespace menutest;
using namespace kelvane::UI;

namespace {

// Adds to the menu scene an image maker and a spot where the pointer touches nothing.
class SmallWidgetsTest : public MenuScene {
protected:
    Image* MakeImage(const std::string& name, Vector2 pos) {
        return Element(name, canvas->transform(), pos, {80, 40})->gameObject()->AddComponent<Image>();
    }
    // Up and to the right, away from the entries the pointer tests place at (0, 0) and (0, -100).
    Vector2 far() const { return Screen({350, 250}); }
};

// minDigits is a minimum: it pads with zeros but never cuts, so 1234 in 3 digits stays whole. The
// sign is not counted as a digit, so -7 in 3 digits is -007, four characters long. The smallest
// int is in the table because its positive counterpart does not fit in an int, so simply negating
// the value would overflow.
TEST_F(SmallWidgetsTest, SetToIntPadsToTheDigitsAndKeepsTheSign) {
    struct Case {
        int value, digits;
        const char* shown;
    } cases[] = {{7, 3, "007"}, {1234, 3, "1234"}, {0, 2, "00"}, {-7, 3, "-007"}, {5, 1, "5"},
                 {-2147483647 - 1, 1, "-2147483648"}};
    Text* text = Element("n", canvas->transform(), {0, 0}, {80, 20})->gameObject()->AddComponent<Text>();
    // One widget serves all cases, so minDigits has to be read on each call and not only once on
    // waking.
    auto* w = text->gameObject()->AddComponent<SetTMPToInt>();
    w->tmp = text;
    for (const Case& c : cases) {
        w->minDigits = c.digits;
        w->SetToInt(c.value);
        EXPECT_EQ(text->text, c.shown) << c.value << " in " << c.digits;
    }
}

// The text is written once, on the first frame. Anything set afterwards belongs to whoever set it,
// so the widget must not write again on later frames.
TEST_F(SmallWidgetsTest, SetAtRuntimeWritesOnTheFirstFrameOnly) {
    Text* text = Element("t", canvas->transform(), {0, 0}, {80, 20})->gameObject()->AddComponent<Text>();
    text->SetText("authored");
    auto* w = text->gameObject()->AddComponent<SetTMPAtRuntime>();
    w->tmp = text;
    w->text = "v0.2";
    // Neither adding the widget nor giving it a text changes the label; that waits for the frame.
    EXPECT_EQ(text->text, "authored");
    Frame();
    EXPECT_EQ(text->text, "v0.2");
    text->SetText("later");
    Frames(3);
    EXPECT_EQ(text->text, "later");
}

// Three helpers on one button react to the same pointer. Size and sprite go back when it leaves,
// but the selection stays, since keys and pads still need a focus.
TEST_F(SmallWidgetsTest, PointerFeedbackComesAndGoesWithThePointer) {
    Sprite normal, over;
    Button* b = MakeButton("entry", {0, 0});
    b->transform()->SetLocalScale({1, 1, 1});
    auto* grow = b->gameObject()->AddComponent<ScaleOnPointerEnter>();
    grow->scaleTo = {1.2f, 1.2f, 1};
    auto* img = b->GetComponent<Image>();
    img->sprite = &normal;
    auto* swap = b->gameObject()->AddComponent<SpriteSwapOnPointerEnter>();
    swap->targetImage = img;
    swap->mouseOverSprite = &over;
    swap->Awake();  // records the sprite set just above, as content would have it from the start
    b->gameObject()->AddComponent<SelectOnHover>();
    Button* other = MakeButton("other", {0, -100});

    PointAt(far());
    // Puts the focus on another button first, so that finding it on this one afterwards proves the
    // hover moved it.
    other->Select();
    Frame();
    PointAt(Screen({0, 0}));
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.2f);
    EXPECT_EQ(img->sprite, &over);
    EXPECT_EQ(events->currentSelectedGameObject(), b->gameObject()) << "hovering takes the focus";
    PointAt(far());
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
    EXPECT_EQ(img->sprite, &normal);
    EXPECT_EQ(events->currentSelectedGameObject(), b->gameObject()) << "the focus stays after the pointer leaves";

    // Hidden while under the pointer: it must come back as it was.
    PointAt(Screen({0, 0}));
    // The pointer never leaves the button here, so the helpers have to undo their changes when
    // they are disabled. Otherwise the entry would come back enlarged and with the wrong sprite.
    b->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
    EXPECT_EQ(img->sprite, &normal);
}

// A disabled entry cannot be used, so hovering it must leave the focus where it was instead of
// stranding it there.
TEST_F(SmallWidgetsTest, HoverDoesNotSelectADisabledEntry) {
    Button* b = MakeButton("entry", {0, 0});
    b->gameObject()->AddComponent<SelectOnHover>();
    Button* other = MakeButton("other", {0, -100});
    b->SetInteractable(false);
    PointAt(far());
    other->Select();
    PointAt(Screen({0, 0}));
    EXPECT_EQ(events->currentSelectedGameObject(), other->gameObject());
}

// Two clicks close together make one double. A finished double uses up its clicks: if it did not,
// the second and third would count as another pair.
TEST_F(SmallWidgetsTest, OnlyTheSecondQuickClickCounts) {
    Button* b = MakeButton("entry", {0, 0});
    auto* d = b->gameObject()->AddComponent<DoubleClickDetector>();
    int doubles = 0;
    auto sub = d->onDoubleClick.Subscribe([&] { ++doubles; });
    Click(Screen({0, 0}));
    EXPECT_EQ(doubles, 0);
    Click(Screen({0, 0}));
    EXPECT_EQ(doubles, 1);
    Click(Screen({0, 0}));
    EXPECT_EQ(doubles, 1) << "a third click is not a second double";
    // Two seconds of frames, long enough that the next click starts afresh instead of pairing with
    // an earlier one.
    Frames(120);
    Click(Screen({0, 0}));
    EXPECT_EQ(doubles, 1) << "two slow clicks are two single clicks";
    b->SetInteractable(false);
    // Waits again so that the single click above is forgotten. The next two clicks then form a
    // quick pair of their own, and only the lock keeps them from counting.
    Frames(120);
    Click(Screen({0, 0}));
    Click(Screen({0, 0}));
    EXPECT_EQ(doubles, 1) << "a locked entry takes no double click";
}

// Two widgets listen to the same toggle: one colours an image, the other sets an animator trigger.
// Both must follow each switch in either direction.
TEST_F(SmallWidgetsTest, ToggleTintAndTriggersFollowEveryChange) {
    RectTransform* rt = Element("t", canvas->transform(), {0, 0}, {40, 40});
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    Image* box = MakeImage("box", {100, 0});
    // This grey is the colour for the off state: no such colour is set on the tint, which has to
    // return to the one the image had.
    box->color = Color(0.5f, 0.5f, 0.5f, 1);
    const Color on(1, 0.8f, 0.2f, 1);

    GameObject* holder = GameObject::Create("holder");
    // The widgets sleep until their toggle, target and triggers are set, because they take these
    // up on waking.
    holder->SetActive(false);
    auto* tint = holder->AddComponent<ColorTintOnToggle>();
    tint->toggle = toggle;
    tint->targetGraphic = box;
    tint->toggleOnColor = on;
    AnimatorController controller;
    controller.parameters = {{"On", AnimatorParameterType::Trigger}, {"Off", AnimatorParameterType::Trigger}};
    auto* animator = holder->AddComponent<Animator>();
    animator->runtimeAnimatorController = &controller;
    auto* trig = holder->AddComponent<TriggerAnimationOnToggle>();
    trig->toggle = toggle;
    trig->animator = animator;
    trig->toggleOnTrigger = "On";
    trig->toggleOffTrigger = "Off";
    holder->SetActive(true);
    EXPECT_EQ(box->color, Color(0.5f, 0.5f, 0.5f, 1));

    // The value to switch to, then which of the two triggers must be set afterwards. No frame runs
    // between the steps, so a trigger left over from the step before would still show; switching
    // on must clear Off and the other way round.
    struct Step {
        bool set;
        bool on, off;
    } steps[] = {{true, true, false}, {false, false, true}, {true, true, false}};
    for (const Step& s : steps) {
        toggle->SetIsOn(s.set);
        EXPECT_EQ(box->color, s.set ? on : Color(0.5f, 0.5f, 0.5f, 1));
        EXPECT_EQ(animator->GetBool("On"), s.on) << "switched " << s.set;
        EXPECT_EQ(animator->GetBool("Off"), s.off) << "switched " << s.set;
    }
    // A toggle already on when the widget wakes shows it at once.
    holder->SetActive(false);
    toggle->SetIsOnWithoutNotify(true);
    holder->SetActive(true);
    EXPECT_EQ(box->color, on);
}

// Steps through three sprites at a tenth of a second each, looping, looping with a pause, and once
// only. Sprites are compared by address, as indices into the same list the animation was given.
TEST_F(SmallWidgetsTest, SpriteAnimationRunsOnRealTimeAndHonoursLooping) {
    Sprite a, b, c;
    struct Case {
        // Traced for the pause of 0.2 s: the last sprite appears at 0.2 s, stays for its own 0.1 s
        // and the pause, and the first returns at 0.5 s, which gives 1, 2, 2, 2, 0. Without
        // looping the last sprite simply stays.
        bool loop;
        float delay;
        // sprite index after each real tenth of a second; -1: stopped on the last
        std::vector<int> shown;
    } cases[] = {
        {true, 0, {1, 2, 0, 1}},
        {true, 0.2f, {1, 2, 2, 2, 0}},
        {false, 0, {1, 2, 2, 2}},
    };
    Time::timeScale = 0;  // a paused game: the title still moves
    for (const Case& k : cases) {
        Image* img = MakeImage("anim", {0, 0});
        // Kept asleep while it is filled in, since the animation starts on waking.
        img->gameObject()->SetActive(false);
        auto* anim = img->gameObject()->AddComponent<ImageSpriteAnimation>();
        anim->image = img;
        anim->sprites = {&a, &b, &c};
        anim->secPerFrame = 0.1f;
        anim->isLooping = k.loop;
        anim->delayBetweenLoops = k.delay;
        img->gameObject()->SetActive(true);
        // The first sprite is there at once, before any frame has run.
        EXPECT_EQ(img->sprite, &a);
        Sprite* all[] = {&a, &b, &c};
        for (size_t i = 0; i < k.shown.size(); ++i) {
            // Six frames make a tenth of a second, exactly one sprite's time.
            Frames(6);
            EXPECT_EQ(img->sprite, all[k.shown[i]]) << "loop " << k.loop << " delay " << k.delay << " step " << i;
        }
        // Only the run without looping ends by itself; the others are still playing here and are
        // stopped by the deactivation below.
        if (!k.loop) {
            EXPECT_FALSE(anim->playing());
        }
        img->gameObject()->SetActive(false);
        EXPECT_FALSE(anim->playing());
        GameObject::Destroy(img->gameObject());
        Frame();
    }
    Time::timeScale = 1;
}

// Two ways to move a scrollbar: held keys move it steadily over real time, buttons by fixed steps.
// Both parts use the same bar, and the second sets its own starting value.
TEST_F(SmallWidgetsTest, HeldKeysScrollTheBarAndStepButtonsMoveItWithinItsEnds) {
    auto actions = InputActionAsset::LoadFile(std::string(KELVANE_CONTENT_DIR) + "/input/actions.json",
                                              "input/actions.json", nullptr);
    ASSERT_NE(actions, nullptr);
    actions->Enable();
    InputSystem::Get().AddDevice("Keyboard");
    RectTransform* rt = Element("bar", canvas->transform(), {300, 0}, {20, 300});
    auto* bar = rt->gameObject()->AddComponent<Scrollbar>();
    // With this direction a larger value means further up, so the up key raises it.
    bar->direction = SliderDirection::BottomToTop;
    bar->SetValue(0.5f);

    GameObject* holder = GameObject::Create("scroller");
    holder->SetActive(false);
    auto* scroller = holder->AddComponent<InputVerticalScroller>();
    // Passes a plain pointer; the asset stays owned by the local variable and has to live as long
    // as the scroller uses it.
    scroller->inputs = actions.get();
    scroller->scrollbar = bar;
    scroller->scrollSpeed = 0.6f;
    holder->SetActive(true);
    Time::timeScale = 0;
    InputSystem::Get().script().Press("<Keyboard>/upArrow");
    // Of the 31 frames 30 scroll, half a second at 60 frames a second: 0.5 + 0.5 * 0.6 = 0.8. One
    // frame moves the bar by 0.01, so the tolerance of 0.03 allows three frames either way.
    Frames(31);  // the first frame hears the key
    InputSystem::Get().script().Release("<Keyboard>/upArrow");
    // Gives the release time to be heard before the resting value is taken.
    Frames(3);
    Time::timeScale = 1;
    EXPECT_NEAR(bar->value, 0.8f, 0.03f) << "half a real second at 0.6 a second, the game frozen";
    const float held = bar->value;
    Frames(10);
    EXPECT_FLOAT_EQ(bar->value, held) << "released keys stop the scroll";

    auto* steps = holder->AddComponent<ScrollRectController>();
    steps->scrollBar = bar;
    steps->scrollbarIncrements = 0.25f;
    // From 0.6 the first step up gives 0.85 and the second would give 1.1, so it stops at 1. Four
    // steps down then reach 0, and a fifth stays there.
    bar->SetValue(0.6f);
    struct Step {
        bool up;
        float after;
    } table[] = {{true, 0.85f}, {true, 1.0f}, {false, 0.75f}, {false, 0.5f}, {false, 0.25f}, {false, 0.0f}, {false, 0.0f}};
    for (const Step& s : table) {
        s.up ? steps->IncrementScrollbar() : steps->DecrementScrollbar();
        EXPECT_NEAR(bar->value, s.after, 1e-5f);
    }
}

}  // namespace
