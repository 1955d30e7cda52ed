// The event system driven by the game's "UI" actions: keys, pad, mouse, touch and the
// virtual mouse reach the same buttons in the same way.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Feeds scripted device input through the UI actions asset into an EventSystem and checks which of
// three buttons ends up selected or clicked. Input is queued on the input script or set on a
// device, and it takes effect when Frame steps the runtime, so a press and its release usually sit
// in separate frames. SetUp builds the canvas, the buttons and the event system and runs one
// frame, which leaves the top button selected. Button callbacks count into the clicks map, which
// the tests read.
class ActionInput : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        InputSystem::Get().Install();
        Camera::SetScreenSize(800, 600);
        std::vector<ReadIssue> issues;
        actions = InputActionAsset::LoadFile(std::string(KELVANE_CONTENT_DIR) + "/input/actions.json", "input/actions.json",
                                             &issues);
        // A fatal failure here makes gtest skip the test body, so no test runs on a half-loaded
        // set of actions. TearDown still runs.
        ASSERT_TRUE(issues.empty());
        GameObject* cgo = GameObject::Create("Canvas");
        canvas = cgo->AddComponent<Canvas>();
        // Three buttons in a column: top (0, 100), middle (0, 0), bottom (0, -100).
        const char* names[] = {"top", "middle", "bottom"};
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::Create(names[i]);
            go->transform()->SetParent(canvas->transform(), false);
            auto* rt = go->AddComponent<RectTransform>();
            // On the 800 by 600 screen the canvas centre is (400, 300), so the top button is
            // centred at (400, 400) and covers y 370 to 430. The pointer tests aim with these
            // numbers.
            rt->anchoredPosition = {0, 100.0f - 100.0f * i};
            rt->sizeDelta = {160, 60};
            go->AddComponent<Image>();
            auto* b = go->AddComponent<Button>();
            std::string key = names[i];
            b->onClick.AddListener(Delegate<>(b, [this, key] { ++clicks[key]; }));
            buttons[key] = b;
        }
        GameObject* ego = GameObject::Create("EventSystem");
        events = ego->AddComponent<EventSystem>();
        events->actionsAsset = actions.get();
        // Has to be set before the frame below, as that is when the event system picks its first
        // selection.
        events->firstSelectedGameObject = buttons["top"]->gameObject();
        Frame();
    }
    void TearDown() override {
        // The runtime goes first: the event system holds a raw pointer to the asset, which would
        // dangle if the asset were freed while that component still existed.
        Runtime::Get().Reset();
        actions.reset();
    }
    void Frame(int n = 1) { Runtime::Get().StepFrames(n); }
    GameObject* selected() const { return events->currentSelectedGameObject(); }

    std::unique_ptr<InputActionAsset> actions;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::map<std::string, Button*> buttons;
    // A name gets an entry on its first click, so the map's size tells how many different buttons
    // were clicked.
    std::map<std::string, int> clicks;
};

}  // namespace

TEST_F(ActionInput, KeyboardArrowsMoveTheSelectionAndEnterClicks) {
    InputSystem::Get().AddDevice("Keyboard");
    auto& script = InputSystem::Get().script();
    ASSERT_EQ(selected(), buttons["top"]->gameObject());
    script.Tap("<Keyboard>/downArrow");
    // Leaves frames for the tap's press and release to be seen before the next tap.
    Frame(3);
    EXPECT_EQ(selected(), buttons["middle"]->gameObject());
    script.Tap("<Keyboard>/s");
    Frame(3);
    EXPECT_EQ(selected(), buttons["bottom"]->gameObject());
    script.Tap("<Keyboard>/enter");
    Frame(3);
    EXPECT_EQ(clicks["bottom"], 1);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(events->IsPointerOverGameObject());  // no pointer device, no hover
}

TEST_F(ActionInput, AKeyPressedAndReleasedWithinOneFrameStillMovesTheSelection) {
    InputSystem::Get().AddDevice("Keyboard");
    auto& script = InputSystem::Get().script();
    const auto tapWithinAFrame = [&](const std::string& key) {
        // Both changes land in the same update, so the key is up again when the frame looks at it.
        // Comparing key states between frames would miss the tap. The key is copied, as the
        // callback runs later.
        script.At(Time::frameCount + 1, [key](InputScript& s) {
            s.Press(key);
            s.Release(key);
        });
        Frame(3);
    };
    tapWithinAFrame("<Keyboard>/downArrow");
    EXPECT_EQ(selected(), buttons["middle"]->gameObject());
    tapWithinAFrame("<Keyboard>/downArrow");
    EXPECT_EQ(selected(), buttons["bottom"]->gameObject());
    tapWithinAFrame("<Keyboard>/enter");
    EXPECT_EQ(clicks["bottom"], 1);
}

TEST_F(ActionInput, GamepadDpadAndSouthButtonDoTheSame) {
    InputSystem::Get().AddDevice("Gamepad");
    auto& script = InputSystem::Get().script();
    script.Set("<Gamepad>/dpad", Vector2{0, -1});
    Frame();
    // Centres the pad again, so the direction counts as one push and cannot repeat while held.
    script.Set("<Gamepad>/dpad", Vector2{0, 0});
    Frame();
    EXPECT_EQ(selected(), buttons["middle"]->gameObject());
    script.Tap("<Gamepad>/buttonSouth");
    Frame(3);
    EXPECT_EQ(clicks["middle"], 1);
}

TEST_F(ActionInput, MouseTouchAndVirtualMouseClickWhatTheyPointAt) {
    InputSystem& sys = InputSystem::Get();
    auto& script = sys.script();
    sys.AddDevice("Mouse");
    script.MovePointer({400, 300});  // the middle button
    Frame();
    EXPECT_EQ(events->hoveredObject(), buttons["middle"]->gameObject());
    script.Press("<Mouse>/leftButton");
    Frame();
    script.Release("<Mouse>/leftButton");
    Frame();
    EXPECT_EQ(clicks["middle"], 1);
    EXPECT_EQ(selected(), buttons["middle"]->gameObject());

    sys.AddDevice("Touchscreen");
    script.TouchDown(0, {400, 400});  // the top button
    Frame();
    script.TouchUp(0);
    Frame(2);
    EXPECT_EQ(clicks["top"], 1);

    InputDevice* virt = sys.AddVirtualMouse();
    // Puts the virtual mouse back over the bottom button after every input update, so its position
    // holds while the button is pressed and released in the frames below.
    sys.onAfterUpdate.AddListener(Delegate<>(this, [&] { sys.SetControl(*virt, "position", {400, 200}); }));
    Frame();
    sys.SetControl(*virt, "leftButton", {1, 0});
    Frame();
    sys.SetControl(*virt, "leftButton", {0, 0});
    Frame();
    // The lambda differs from the one added; what the two delegates share is the owner. The
    // listener refers to this test's locals, so it has to go before they do.
    sys.onAfterUpdate.RemoveListener(Delegate<>(this, [] {}));
    EXPECT_EQ(clicks["bottom"], 1);
}
