/*
 * Ties a panel's shown flag, its canvas group's input and its transitions together, so that they
 * change in one call. Awake gathers the group and the transitions, and Start puts a panel nobody
 * has shown yet into its hidden pose. Show and Hide then run the animations and report to the base
 * class, which moves the focus.
 */
#include "ui/extensions/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/extensions/PanelTransition.h"

namespace kelvane::UIExtensions {

ENGINE_TYPE_NAMED("UIExtensions.Panel", Panel, UI::PanelFocus) {
    t.Field("interactableWhenHidden", &Panel::interactableWhenHidden)
        .Field("showWhenEnabled", &Panel::showWhenEnabled)
        .Method("Show", &Panel::Show)
        .Method("Hide", &Panel::Hide);
}

void Panel::Awake() {
    if (!cg) cg = GetComponent<engine::CanvasGroup>();
    transitions.clear();
    for (PanelTransition* t : gameObject()->GetComponentsInChildren<PanelTransition>(true)) transitions.push_back(t);
}

void Panel::Start() {
    // A panel shown before its first frame keeps its Show.
    if (_shown) return;
    SetInteractable(interactableWhenHidden);
    for (auto& t : transitions)
        if (t) t->SetOff();
}

void Panel::OnEnable() {
    // Show already registers the panel through Opened, so going on to the base method would
    // register it a second time.
    if (showWhenEnabled && !_shown) {
        Show();  // opens it for the focus rules too
        return;
    }
    PanelFocus::OnEnable();
}

void Panel::OnDisable() {
    if (showWhenEnabled && _shown) {
        Hide();
        return;
    }
    PanelFocus::OnDisable();
}

void Panel::Show() {
    _shown = true;
    SetInteractable(true);
    for (auto& t : transitions)
        if (t) t->Show();
    Opened();
}

void Panel::Hide() {
    // Cleared before Closed, so isOpen is already false while the selection is being dropped.
    _shown = false;
    Closed();
    SetInteractable(interactableWhenHidden);
    for (auto& t : transitions)
        if (t) t->Hide();
}

engine::GameObject* Panel::focusRoot() const { return gameObject(); }

bool Panel::interactable() const { return cg && cg->interactable; }

// Without a canvas group this does nothing, and interactable() reports false.
void Panel::SetInteractable(bool value) {
    if (!cg) return;
    cg->interactable = value;
    cg->blocksRaycasts = value;
}

}  // namespace kelvane::UIExtensions
