/*
 * Show subscribes to the entries, and their events arrive with the entry's index at OnSelect and
 * OnClick, or at OnCancel, which pass them on. Hide and OnDestroy drop those subscriptions. The
 * index kept by OnSelect decides which button Show and defaultFocus pick.
 */
#include "ui/extensions/Menu.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "ui/extensions/ButtonExtension.h"

namespace kelvane::UIExtensions {

ENGINE_TYPE_NAMED("UIExtensions.Menu", Menu, Panel) {
    t.Field("entries", &Menu::entries)
        .Field("onCancel", &Menu::onCancel)
        .Field("onSelect", &Menu::onSelect)
        .Field("onClick", &Menu::onClick)
        .Field("index", &Menu::index);
}

void Menu::Show() {
    Panel::Show();
    isActive = true;
    if (index >= 0 && index < static_cast<int>(entries.size()))
        if (ButtonExtension* e = entries[index].get(); e && e->gameObject()->activeSelf() && e->button)
            e->button->Select();
    for (size_t i = 0; i < entries.size(); ++i) Attach(static_cast<int>(i));
}

void Menu::Hide() {
    Panel::Hide();
    isActive = false;
    DetachAll();
}

void Menu::OnDestroy() { DetachAll(); }

void Menu::Attach(int i) {
    if (i < 0 || i >= static_cast<int>(entries.size())) return;
    if (static_cast<int>(_attached.size()) <= i) _attached.resize(i + 1);
    ButtonExtension* e = entries[i].get();
    // An entry already listened to is skipped, as a second subscription would report each click
    // twice. This lets Show run again while the menu is shown.
    if (!e || _attached[i].get() == e) return;
    _entryListeners += e->onSelect.Subscribe([this, i] { OnSelect(i); });
    _entryListeners += e->onClick.Subscribe([this, i] { OnClick(i); });
    _entryListeners += e->onCancel.Subscribe([this] { OnCancel(); });
    _attached[i] = e;
}

void Menu::DetachAll() {
    _entryListeners.Clear();
    // Has to be emptied together with the listeners; otherwise Attach would take the entries for
    // attached and the next Show would leave them silent.
    _attached.clear();
}

engine::Selectable* Menu::defaultFocus() const {
    if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
    ButtonExtension* e = entries[index].get();
    return e && e->gameObject()->activeSelf() ? e->button.get() : nullptr;
}

void Menu::OnSelect(int i) {
    // Set before the event goes out, so a listener that reads index sees the new entry.
    index = i;
    onSelect.Invoke(i);
}

void Menu::OnClick(int i) { onClick.Invoke(i); }

}  // namespace kelvane::UIExtensions
