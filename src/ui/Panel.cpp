#include "ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "ui/UITweener.h"
#include "ui/extensions/SelectionInside.h"

namespace kelvane::UI {

ENGINE_TYPE_NAMED("UI.Panel", Panel, engine::Behaviour) {
    t.Field("gamepadDefaultSelectable", &Panel::gamepadDefaultSelectable)
        .Field("canvasGroup", &Panel::canvasGroup)
        .Method("Show", &Panel::Show)
        .Method("Hide", &Panel::Hide);
}

void Panel::TakeCanvasGroup() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void Panel::Start() {
    TakeCanvasGroup();
    // A panel shown before its first frame keeps its Show.
    if (_shown) return;
    SetInteractable(false);
    StartCoroutine(SetOffNextFrame());
}

engine::Routine Panel::SetOffNextFrame() {
    // The tweeners record their resting places on their own first frame.
    co_await engine::NextFrame();
    if (_shown) co_return;
    for (UITweener* tweener : gameObject()->GetComponentsInChildren<UITweener>(true)) tweener->SetOff();
}

void Panel::Show() {
    _shown = true;
    TakeCanvasGroup();
    SetInteractable(true);
    for (UITweener* tweener : gameObject()->GetComponentsInChildren<UITweener>(true)) tweener->Show();
    if (!gamepadDefaultSelectable) return;
    if (engine::InputSystem::Get().gamepad()) {
        gamepadDefaultSelectable->Select();
    } else if (engine::EventSystem* es = engine::EventSystem::current()) {
        // Without a pad nothing is selected, but the first arrow key starts here.
        es->firstSelectedGameObject = gamepadDefaultSelectable->gameObject();
    }
}

void Panel::Hide() {
    _shown = false;
    DropSelectionInside(gameObject());
    TakeCanvasGroup();
    SetInteractable(false);
    for (UITweener* tweener : gameObject()->GetComponentsInChildren<UITweener>(true)) tweener->Hide();
}

void Panel::SelectDefault() {
    if (gamepadDefaultSelectable) gamepadDefaultSelectable->Select();
}

bool Panel::interactable() const { return canvasGroup && canvasGroup->interactable; }

void Panel::SetInteractable(bool value) {
    if (!canvasGroup) return;
    canvasGroup->interactable = value;
    canvasGroup->blocksRaycasts = value;
}

}  // namespace kelvane::UI
