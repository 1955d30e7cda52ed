/*
 * Turns clicks and selections on a list of entries into menu events that carry the entry's index.
 * Start subscribes to the entries and keeps a copy of the list, the handlers go through the
 * virtual OnEntryClicked and OnEntrySelected, and OnDestroy drops the subscriptions. Locking,
 * selecting and lookup work on the current list, which may differ from the wired one.
 */
#include "ui/Menu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace kelvane::UI {

ENGINE_TYPE_NAMED("UI.Menu", Menu, engine::Behaviour) {
    t.Field("entries", &Menu::entries).Method("UnlockAll", &Menu::UnlockAll);
}

void Menu::Start() {
    // Drops earlier subscriptions first, so running Start again would not report each click twice.
    Unwire();
    _wired = entries;
    for (size_t i = 0; i < _wired.size(); ++i) {
        MenuEntry* entry = _wired[i].get();
        if (!entry) continue;
        // Captured by value, so each handler keeps the position its entry had at wiring time;
        // reordering entries later does not change the reported index.
        const int index = static_cast<int>(i);
        _entryListeners += entry->onClick.Subscribe([this, index] { OnEntryClicked(index); });
        _entryListeners += entry->onSelect.Subscribe([this, index] { OnEntrySelected(index); });
    }
}

void Menu::OnDestroy() { Unwire(); }

void Menu::Unwire() {
    _entryListeners.Clear();
    _wired.clear();
}

void Menu::OnEntryClicked(int index) { ClickEvent.Invoke(this, InfoEventArgs<int>{index}); }
void Menu::OnEntrySelected(int index) { SelectEvent.Invoke(this, InfoEventArgs<int>{index}); }

void Menu::Lock(int index) {
    if (MenuEntry* entry = GetEntry(index)) entry->SetInteractable(false);
}

void Menu::UnLock(int index) {
    if (MenuEntry* entry = GetEntry(index)) entry->SetInteractable(true);
}

void Menu::UnlockAll() {
    for (auto& entry : entries)
        if (entry) entry->SetInteractable(true);
}

void Menu::Select(int index) {
    if (!InRange(index)) {
        engine::Log::Error("Cannot select menu entry {}. Index out of bounds.", index);
        return;
    }
    if (MenuEntry* entry = entries[index].get()) entry->Select();
}

int Menu::SelectFirstAvailable() {
    for (size_t i = 0; i < entries.size(); ++i) {
        MenuEntry* entry = entries[i].get();
        // Null, inactive and locked entries are passed over: with 0 and 1 locked and 2 available,
        // the result is 2.
        if (entry && entry->isActiveAndEnabled() && entry->IsInteractable()) {
            entry->Select();
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Menu::SetEntryActive(int index, bool active) {
    if (MenuEntry* entry = GetEntry(index)) entry->gameObject()->SetActive(active);
}

MenuEntry* Menu::GetEntry(int index) const { return InRange(index) ? entries[index].get() : nullptr; }

engine::Vector2 Menu::GetEntryPosition(int index) const {
    MenuEntry* entry = GetEntry(index);
    if (!entry) return {};
    const engine::Vector3 p = entry->transform()->position();
    return {p.x, p.y};
}

}  // namespace kelvane::UI
