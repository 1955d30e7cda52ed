/*
 * Shows and hides a canvas group together with the tweeners below it, and presses a back button on
 * cancel. Start, the delayed SetOff and OnCancel all consult _shown, so a panel shown before or
 * during its first frame is not switched off again. Show and Hide therefore set that flag before
 * anything else.
 */
#include "ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "ui/UITweener.h"

namespace kelvane::UI {

ENGINE_TYPE_NAMED("UI.Panel", Panel, PanelFocus) {
    t.Field("gamepadDefaultSelectable", &Panel::gamepadDefaultSelectable)
        .Field("canvasGroup", &Panel::canvasGroup)
        .Field("cancelButton", &Panel::cancelButton)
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
    // Show may have run while this coroutine waited; setting the tweeners off now would undo it.
    if (_shown) co_return;
    for (UITweener* tweener : gameObject()->GetComponentsInChildren<UITweener>(true)) tweener->SetOff();
}

void Panel::Show() {
    _shown = true;
    TakeCanvasGroup();
    SetInteractable(true);
    for (UITweener* tweener : gameObject()->GetComponentsInChildren<UITweener>(true)) tweener->Show();
    Opened();
}

void Panel::Hide() {
    _shown = false;
    Closed();
    TakeCanvasGroup();
    SetInteractable(false);
    for (UITweener* tweener : gameObject()->GetComponentsInChildren<UITweener>(true)) tweener->Hide();
}

void Panel::OnCancel(engine::BaseEventData&) {
    // A cancel in the frame the panel opened is ignored, so one press cannot both open the panel
    // and leave it.
    if (!_shown || openedThisFrame() || !interactable()) return;
    if (engine::Button* back = cancelButton.get()) back->Press();
}

engine::GameObject* Panel::focusRoot() const { return gameObject(); }
engine::Selectable* Panel::defaultFocus() const { return gamepadDefaultSelectable.get(); }

void Panel::SelectDefault() {
    if (gamepadDefaultSelectable) gamepadDefaultSelectable->Select();
}

bool Panel::interactable() const { return canvasGroup && canvasGroup->interactable; }

void Panel::SetInteractable(bool value) {
    // Without a canvas group nothing is set and interactable() stays false, so OnCancel does
    // nothing on such a panel.
    if (!canvasGroup) return;
    canvasGroup->interactable = value;
    canvasGroup->blocksRaycasts = value;
}

}  // namespace kelvane::UI
