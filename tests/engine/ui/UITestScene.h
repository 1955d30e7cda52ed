#pragma once
// A small UI scene for tests: a canvas at 800 × 600, an event system fed by injected
// input, and helpers that build widgets and play pointer and pad input frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

struct FakeInput : UIInputSource {
    UIInputState next;
    void Poll(UIInputState& s) override {
        s = next;
        // Presses and wheel notches last one frame.
        next.submit = next.cancel = next.next = false;
        next.scroll = {};
    }
};

class UIScene : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        Camera::SetScreenSize(800, 600);
        GameObject* cgo = GameObject::Create("Canvas");
        canvas = cgo->AddComponent<Canvas>();
        GameObject* ego = GameObject::Create("EventSystem");
        events = ego->AddComponent<EventSystem>();
        events->SetInputSource(&input);
    }
    void TearDown() override {
        Runtime::Get().Reset();
    }

    /// An element centred at (x, y) canvas units from the parent's centre.
    static RectTransform* Element(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        rt->SyncTransform();
        return rt;
    }
    Button* MakeButton(const std::string& name, Vector2 pos, Vector2 size = {80, 40}, Transform* parent = nullptr) {
        RectTransform* rt = Element(name, parent ? parent : canvas->transform(), pos, size);
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->AddComponent<Button>();
    }

    void Frame() { Runtime::Get().Frame(1.0f / 60.0f); }
    void PointAt(Vector2 screen) {
        input.next.pointerPresent = true;
        input.next.pointerPosition = screen;
        Frame();
    }
    void Click(Vector2 screen) {
        PointAt(screen);
        input.next.pointerHeld = true;
        Frame();
        input.next.pointerHeld = false;
        Frame();
    }
    /// One push of a direction, then centred again.
    void Navigate(Vector2 dir) {
        input.next.navigate = dir;
        Frame();
        input.next.navigate = {};
        Frame();
    }
    void Submit() {
        input.next.submit = true;
        Frame();
    }
    /// Screen point of the centre of a canvas-space position (canvas scale 1 at 800 × 600).
    static Vector2 Screen(Vector2 canvasPos) { return {400 + canvasPos.x, 300 + canvasPos.y}; }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    FakeInput input;
};

}  // namespace uitest
