// Overrides saved as text and loaded back, malformed text, interactive rebinding.
#include "InputTestFixture.h"
#include "engine/input/RebindingOperation.h"

namespace engine::test {
namespace {

// Flattens the bindings of an asset into comparable lines such as "fire-mouse=<Keyboard>/k*". The
// star marks an override, so an override that equals the default path still differs from no
// override. Order follows maps, actions and bindings, so two assets read from the same file can be
// compared directly.
std::vector<std::string> EffectivePaths(const InputActionAsset& a) {
    std::vector<std::string> out;
    for (auto& m : a.actionMaps())
        for (auto& act : m->actions())
            for (auto& b : act->bindings) out.push_back(b.id + "=" + b.effectivePath() + (b.hasOverride ? "*" : ""));
    return out;
}

TEST_F(InputTest, OverridesSavedAsTextLoadIntoAFreshAssetWithTheSameBindings) {
    InputActionAsset& a = LoadGameActions();
    InputAction* fire = a.FindAction("PlayerMap/Fire");
    InputAction* move = a.FindAction("PlayerMap/Move");
    // Bindings are looked up by id because their index depends on the order in the actions file.
    fire->ApplyBindingOverride(fire->GetBindingIndexById("fire-mouse"), "<Keyboard>/k");
    move->ApplyBindingOverride(move->GetBindingIndexById("move-wasd-up"), "<Keyboard>/i");
    move->ApplyBindingOverride(move->GetBindingIndexById("move-dpad"), "");  // switched off
    const std::string text = a.SaveBindingOverridesAsJson();

    // The second asset comes from the file and has no overrides of its own, so whatever differs
    // from the defaults must have come from the text.
    auto fresh = InputActionAsset::LoadFile(std::string(KELVANE_CONTENT_DIR) + "/input/actions.json", "input/actions.json");
    ASSERT_TRUE(fresh->LoadBindingOverridesFromJson(text));
    EXPECT_EQ(EffectivePaths(*fresh), EffectivePaths(a));
    // Saving what was just loaded gives the same text, character for character, so the order and
    // format of the output must stay stable.
    EXPECT_EQ(fresh->SaveBindingOverridesAsJson(), text);

    // The loaded override works: K fires, the old mouse button no longer does.
    InputAction* freshFire = fresh->FindAction("PlayerMap/Fire");
    freshFire->Enable();
    // The mouse button goes first. Once K is down the action is pressed anyway, and the old
    // binding could no longer be tested.
    script().Press("<Mouse>/leftButton");
    Frame();
    EXPECT_FALSE(freshFire->IsPressed());
    script().Press("<Keyboard>/k");
    Frame();
    EXPECT_TRUE(freshFire->IsPressed());
}

TEST_F(InputTest, LoadingOverridesReplacesTheExistingOnes) {
    InputActionAsset& a = LoadGameActions();
    InputAction* reload = a.FindAction("PlayerMap/Reload");
    const int key = reload->GetBindingIndexById("reload-key");
    reload->ApplyBindingOverride(key, "<Keyboard>/f");
    // This text mentions Pause only, yet the override on Reload must go and its default R return.
    // Loading replaces the whole set and does not merge into it.
    ASSERT_TRUE(a.LoadBindingOverridesFromJson(R"({"bindings":[{"action":"PlayerMap/Pause","id":"pause-key","path":"<Keyboard>/backquote"}]})"));
    EXPECT_FALSE(reload->bindings[key].hasOverride);
    EXPECT_EQ(reload->bindings[key].effectivePath(), "<Keyboard>/r");
    InputAction* pause = a.FindAction("PlayerMap/Pause");
    EXPECT_EQ(pause->bindings[pause->GetBindingIndexById("pause-key")].effectivePath(), "<Keyboard>/backquote");
    // An empty list is valid text and clears the overrides that are left. This makes it a way back
    // to the defaults.
    ASSERT_TRUE(a.LoadBindingOverridesFromJson(R"({"bindings":[]})"));
    EXPECT_EQ(a.SaveBindingOverridesAsJson(), R"({"bindings":[]})");
}

TEST_F(InputTest, MalformedOverrideTextIsReportedAndLeavesBindingsUntouched) {
    InputActionAsset& a = LoadGameActions();
    InputAction* fire = a.FindAction("PlayerMap/Fire");
    // One override is in place beforehand. A failed load must keep it, so existing overrides may
    // not be cleared until the new text has been accepted.
    fire->ApplyBindingOverride(fire->GetBindingIndexById("fire-mouse"), "<Keyboard>/k");
    const auto before = EffectivePaths(a);
    // The cases range from broken JSON to well-formed JSON of the wrong shape. The one with
    // "reload-key" starts with a good entry and then has a numeric id: it shows that nothing is
    // applied when a later entry is bad.
    const char* bad[] = {
        "",
        "not json",
        R"({"bindings":[{"id":"fire-mouse","path":"<Keyboard>/j"})",  // cut short
        R"([{"id":"fire-mouse","path":"<Keyboard>/j"}])",
        R"({"bindings":{"id":"fire-mouse"}})",
        R"({"bindings":[{"id":"fire-mouse"}]})",
        R"({"bindings":[{"id":"reload-key","path":"<Keyboard>/j"},{"id":3,"path":"<Keyboard>/j"}]})",
        R"({"bindings":[{"id":"fire-mouse","path":"Keyboard/j"}]})",
    };
    for (const char* text : bad) {
        // A new capture for each text lets the count of one error hold for that text alone.
        LogCapture log;
        EXPECT_FALSE(a.LoadBindingOverridesFromJson(text)) << text;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Binding overrides were not loaded")) << text;
        EXPECT_EQ(EffectivePaths(a), before) << text;
    }
}

TEST_F(InputTest, OverrideForAnUnknownBindingIsSkippedWithAWarning) {
    InputActionAsset& a = LoadGameActions();
    LogCapture log;
    // An id that no binding has is not malformed text. The load succeeds, warns about "gone" and
    // still applies the entry after it, so saved overrides stay usable when a binding is no longer
    // there.
    ASSERT_TRUE(a.LoadBindingOverridesFromJson(
        R"({"bindings":[{"id":"gone","path":"<Keyboard>/j"},{"id":"reload-key","path":"<Keyboard>/j"}]})"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gone"));
    InputAction* reload = a.FindAction("PlayerMap/Reload");
    EXPECT_EQ(reload->bindings[reload->GetBindingIndexById("reload-key")].effectivePath(), "<Keyboard>/j");
}

class RebindTest : public InputTest {
protected:
    // The base SetUp has to run first, as the devices and the asset build on it. The action
    // pointer leads into the asset held by the fixture and is valid only as long as that asset is.
    void SetUp() override {
        InputTest::SetUp();
        InputSystem::Get().AddDevice("Keyboard");
        InputSystem::Get().AddDevice("Mouse");
        InputSystem::Get().AddDevice("Gamepad");
        action = LoadGameActions().FindAction("PlayerMap/Reload");
        index = action->GetBindingIndexById("reload-key");
    }
    // Starts a rebind of the Reload key. The caller owns the operation and must keep it alive for
    // as long as it should listen, since destroying it ends it. Exclusions, the cancel control and
    // the callbacks are set before Start().
    std::unique_ptr<RebindingOperation> Begin() {
        auto op = action->PerformInteractiveRebinding(index);
        op->WithControlsExcluding("<Mouse>/leftButton")
            .WithCancelingThrough("<Keyboard>/escape")
            .OnComplete([this](RebindingOperation&) { ++completes; })
            .OnCancel([this](RebindingOperation&) { ++cancels; })
            .Start();
        return op;
    }
    InputAction* action = nullptr;
    int index = -1;
    int completes = 0, cancels = 0;
};

TEST_F(RebindTest, TakesTheNextFittingControlAndIgnoresPointerMotionAndExclusions) {
    auto op = Begin();
    script().MovePointer({50, 60});
    script().Press("<Mouse>/leftButton");  // excluded
    script().Set("<Gamepad>/leftStick", Vector2{1, 0});  // a stick is no button
    // The three inputs arrive in a single frame and none of them fits, so the operation goes on
    // waiting and does not fail.
    Frame();
    EXPECT_TRUE(op->started());
    EXPECT_EQ(completes, 0);
    script().Press("<Gamepad>/rightShoulder");
    Frame();
    EXPECT_TRUE(op->completed());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(op->selectedPath(), "<Gamepad>/rightShoulder");
    // Nothing in the test applies the override: completing the operation does so.
    EXPECT_EQ(action->bindings[index].effectivePath(), "<Gamepad>/rightShoulder");
    script().Press("<Keyboard>/q");  // finished: later presses change nothing
    Frame();
    EXPECT_EQ(action->bindings[index].effectivePath(), "<Gamepad>/rightShoulder");
}

TEST_F(RebindTest, CancelControlStopsRebindingWithoutChangingTheBinding) {
    auto op = Begin();
    // Escape is a keyboard button like those a rebind accepts, so it has to be recognised as the
    // cancel control before it can be taken as the new binding.
    script().Press("<Keyboard>/escape");
    Frame();
    EXPECT_TRUE(op->canceled());
    EXPECT_FALSE(op->started());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(action->bindings[index].hasOverride);
    script().Press("<Keyboard>/q");
    Frame();
    EXPECT_EQ(action->bindings[index].effectivePath(), "<Keyboard>/r");
}

TEST_F(RebindTest, CancelFromCodeAndDestroyingARunningOperationAreSafe) {
    auto op = Begin();
    // The cancel callback runs within this call, without waiting for a frame.
    op->Cancel();
    EXPECT_EQ(cancels, 1);
    // Begin() runs before the assignment destroys the canceled operation, so both exist for a
    // moment.
    op = Begin();
    op.reset();  // dropped while running: the system forgets it
    script().Press("<Keyboard>/q");
    Frame();
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(action->bindings[index].effectivePath(), "<Keyboard>/r");
}

TEST_F(RebindTest, StickActionsTakeASticksAndCompositePartsTakeButtons) {
    InputAction* aim = asset->FindAction("PlayerMap/Aim");
    // The kind of control that is accepted follows the binding. Aim takes a stick, so the button
    // pressed in the same frame is passed over.
    auto stickOp = aim->PerformInteractiveRebinding(aim->GetBindingIndexById("aim-stick"));
    stickOp->Start();
    script().Press("<Gamepad>/buttonSouth");
    script().Set("<Gamepad>/leftStick", Vector2{0, 1});
    Frame();
    EXPECT_EQ(stickOp->selectedPath(), "<Gamepad>/leftStick");

    InputAction* move = asset->FindAction("PlayerMap/Move");
    // Move as a whole yields a Vector2, but this binding is one direction of its composite and
    // therefore takes a button.
    auto partOp = move->PerformInteractiveRebinding(move->GetBindingIndexById("move-wasd-up"));
    partOp->Start();
    script().Press("<Keyboard>/i");  // also raises anyKey, which is never taken
    Frame();
    EXPECT_EQ(partOp->selectedPath(), "<Keyboard>/i");

    LogCapture log;
    // The composite itself has no single control to replace, only its parts do. Start() cancels it
    // at once and logs an error.
    auto compositeOp = move->PerformInteractiveRebinding(move->GetBindingIndexById("move-wasd"));
    compositeOp->Start();
    EXPECT_TRUE(compositeOp->canceled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot rebind"));
}

}  // namespace
}  // namespace engine::test
