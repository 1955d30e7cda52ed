/*
 * Passes show and hide on to whichever panel class the object carries, trying the in-run one
 * first, and otherwise switches the object itself on or off.
 */
#include "ui/PanelAccess.h"

#include "engine/core/GameObject.h"
#include "ui/Panel.h"
#include "ui/extensions/Panel.h"

namespace kelvane::UI {

namespace {
void SetShown(engine::GameObject* go, bool shown) {
    // A null object is ignored, so callers may pass an unset reference.
    if (!go) return;
    if (auto* p = go->GetComponent<Panel>()) {
        shown ? p->Show() : p->Hide();
    } else if (auto* q = go->GetComponent<UIExtensions::Panel>()) {
        shown ? q->Show() : q->Hide();
    } else {
        go->SetActive(shown);
    }
}
}  // namespace

void ShowPanel(engine::GameObject* go) { SetShown(go, true); }
void HidePanel(engine::GameObject* go) { SetShown(go, false); }

void SelectPanelDefault(engine::GameObject* go) {
    if (auto* p = go ? go->GetComponent<Panel>() : nullptr) p->SelectDefault();
}

}  // namespace kelvane::UI
