/*
 * Two types share the work: Tooltip owns one panel and places it, and ToolTipText sits on a widget
 * and opens that panel while the pointer is over it. The text is either a localized key or a plain
 * string, as setToolTip chooses. _showing marks the widget that asked for the panel, so leaving or
 * disabling another widget does not close it.
 */
#include "frontend/ToolTipText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/localization/LocalizationSystem.h"

namespace kelvane {

ENGINE_TYPE(Tooltip, engine::Behaviour) { t.Field("panel", &Tooltip::panel).Field("text", &Tooltip::text); }

ENGINE_TYPE(ToolTipText, engine::Behaviour) {
    t.Field("setToolTip", &ToolTipText::setToolTip)
        .Field("tooltipString", &ToolTipText::tooltipString)
        .Field("tooltip", &ToolTipText::tooltip)
        .Field("TP", &ToolTipText::TP);
}

void Tooltip::Start() { Hide(); }

bool Tooltip::shown() const { return panel && panel->activeSelf(); }

void Tooltip::Show(const std::string& value, const engine::RectTransform* over) {
    engine::GameObject* p = panel.get();
    // An empty text leaves the panel as it is.
    if (!p || value.empty()) return;
    if (engine::Text* t = text.get()) t->SetText(value);
    p->SetActive(true);
    auto* rt = p->GetComponent<engine::RectTransform>();
    auto* parent = rt && rt->transform()->parent() ? rt->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // The text is already up by now; without these rectangles it just keeps its last position.
    if (!rt || !parent || !over) return;
    // Below and to the right of the widget, in the parent's units; the panel hangs from
    // its top-left corner, anchored at the parent's bottom-left.
    const engine::Rect r = over->worldRect();
    engine::Vector2 local;
    // Taking away the parent's rect origin turns the point into an offset from its bottom-left
    // corner. With an origin of (-400, -300), a local point (100, 50) becomes (500, 350), and the
    // small gap makes it (504, 346).
    if (engine::RectTransform::ScreenPointToLocalPointInRectangle(parent, {r.x + r.width, r.y}, nullptr, local))
        rt->SetAnchoredPosition(local - engine::Vector2{parent->rect().x, parent->rect().y} + engine::Vector2{4, -4});
}

void Tooltip::Hide() {
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

void ToolTipText::OnPointerEnter(engine::PointerEventData&) {
    // Searched for on the first hover and kept for later ones.
    if (!TP) TP = engine::FindObjectOfType<Tooltip>();
    Tooltip* tp = TP.get();
    if (!tp) return;
    tp->Show(setToolTip ? LocalizationSystem::GetLocalizedValue(tooltipString.key) : tooltip,
             GetComponent<engine::RectTransform>());
    _showing = true;
}

void ToolTipText::OnPointerExit(engine::PointerEventData&) {
    if (Tooltip* tp = TP.get(); tp && _showing) tp->Hide();
    _showing = false;
}

void ToolTipText::OnDisable() {
    // A widget switched off under the pointer may get no exit event, so the panel is closed here
    // as well.
    if (Tooltip* tp = TP.get(); tp && _showing) tp->Hide();
    _showing = false;
}

}  // namespace kelvane
