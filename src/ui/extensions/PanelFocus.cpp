/*
 * Keeps one shared list of open panels, ordered by opening, and uses it to decide where the
 * keyboard or pad focus belongs. Opened adds a panel and may select an entry in it; Closed and the
 * destructor take it out again. In between, the Update of an open panel calls KeepFocus, which
 * repairs a lost focus by searching the list from its newest end.
 */
#include "ui/extensions/PanelFocus.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "ui/extensions/SelectionInside.h"

namespace kelvane::UI {

namespace {
// The list holds plain pointers and owns none of them, which is why the destructor has to remove
// its panel. Opened erases before it appends, so a panel is listed at most once.
std::vector<PanelFocus*>& Open() {
    static std::vector<PanelFocus*> list;
    return list;
}
// Frame in which KeepFocus last ran, shared by all panels.
long long lastKept = -1;

engine::Selectable* SelectableOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Selectable>() : nullptr; }
}  // namespace

ENGINE_TYPE(PanelFocus, engine::Behaviour) {}

void PanelFocus::Update() {
    if (isOpen()) KeepFocus();
}

// A panel whose object comes and goes is open only while it is there.
void PanelFocus::OnEnable() {
    if (isOpen()) Opened();
}
void PanelFocus::OnDisable() {
    if (isOpen()) Closed();
}

PanelFocus::~PanelFocus() {
    auto& open = Open();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

const std::vector<PanelFocus*>& PanelFocus::openPanels() { return Open(); }

bool PanelFocus::Usable(const engine::Selectable* s) {
    return s && s->isActiveAndEnabled() && s->IsInteractable() && s->navigation.mode != engine::NavigationMode::None;
}

bool PanelFocus::Contains(const engine::GameObject* go) const {
    engine::GameObject* root = focusRoot();
    return go && root && (go == root || go->transform()->IsChildOf(root->transform()));
}

// Falls through to a search when the default is null or not usable. An inactive root gives null,
// which lets KeepFocus move on to an older panel.
engine::Selectable* PanelFocus::FocusTarget() const {
    if (engine::Selectable* d = defaultFocus(); Usable(d)) return d;
    engine::GameObject* root = focusRoot();
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (engine::Selectable* s : root->GetComponentsInChildren<engine::Selectable>())
        if (Usable(s)) return s;
    return nullptr;
}

bool PanelFocus::openedThisFrame() const { return _openedFrame == engine::Time::frameCount; }

void PanelFocus::Opened() {
    _openedFrame = engine::Time::frameCount;
    auto& open = Open();
    // Reopening moves a panel to the newest end: with A and B open in that order, opening A again
    // gives B, A.
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    open.push_back(this);
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return;
    // A panel that names its default takes the focus; one that does not (a second button
    // row appearing) leaves a usable focus where it is.
    engine::Selectable* current = SelectableOf(es->currentSelectedGameObject());
    // A usable entry outside every open panel does not count, so the new panel may take the focus
    // from it. If the focus is on a usable entry of panel A, opening B moves it only when B's own
    // default is usable.
    const bool focusOk = Usable(current) &&
                         std::any_of(open.begin(), open.end(), [&](PanelFocus* p) { return p->Contains(current->gameObject()); });
    engine::Selectable* target = FocusTarget();
    if (target && (!focusOk || Usable(defaultFocus()))) target->Select();
}

void PanelFocus::Closed() {
    auto& open = Open();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    DropSelectionInside(focusRoot());
}

void PanelFocus::KeepFocus() {
    if (lastKept == engine::Time::frameCount) return;
    // Stamped before the checks below, so a call that returns early still uses up this frame's
    // turn.
    lastKept = engine::Time::frameCount;
    const auto& open = Open();
    if (open.empty()) return;
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es || es->alreadySelecting()) return;
    engine::GameObject* selected = es->currentSelectedGameObject();
    if (Usable(SelectableOf(selected)) &&
        std::any_of(open.begin(), open.end(), [&](PanelFocus* p) { return p->Contains(selected); }))
        return;
    // The panel opened last that still has something to focus gets it.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (engine::Selectable* target = (*it)->FocusTarget()) {
            target->Select();
            return;
        }
    }
}

}  // namespace kelvane::UI
