#include "ui/extensions/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/extensions/PanelTransition.h"
#include "ui/extensions/SelectionInside.h"

namespace kelvane::UIExtensions {

ENGINE_TYPE_NAMED("UIExtensions.Panel", Panel, engine::Behaviour) {
    t.Field("interactableWhenHidden", &Panel::interactableWhenHidden)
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

void Panel::Show() {
    _shown = true;
    SetInteractable(true);
    for (auto& t : transitions)
        if (t) t->Show();
}

void Panel::Hide() {
    _shown = false;
    UI::DropSelectionInside(gameObject());
    SetInteractable(interactableWhenHidden);
    for (auto& t : transitions)
        if (t) t->Hide();
}

bool Panel::interactable() const { return cg && cg->interactable; }

void Panel::SetInteractable(bool value) {
    if (!cg) return;
    cg->interactable = value;
    cg->blocksRaycasts = value;
}

}  // namespace kelvane::UIExtensions
