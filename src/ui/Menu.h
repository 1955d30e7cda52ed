#pragma once
// An in-run menu: a list of entries that reports, by index, which one was clicked or
// selected. It wires itself to its entries once, on its first frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "ui/InfoEventArgs.h"
#include "ui/MenuEntry.h"
#include "ui/Widget.h"

namespace kelvane::UI {

class Menu : public engine::Behaviour {
public:
    using IndexEvent = engine::Event<engine::Object*, const InfoEventArgs<int>&>;

    std::vector<engine::Ref<MenuEntry>> entries;
    IndexEvent ClickEvent;
    IndexEvent SelectEvent;

    void Start() override;
    void OnDestroy() override;

    virtual void OnEntryClicked(int index);
    virtual void OnEntrySelected(int index);
    /// Makes entry index non-interactable.
    virtual void Lock(int index);
    void UnLock(int index);
    void UnlockAll();

    /// Selects entry index; out of range logs and selects nothing.
    void Select(int index);
    /// Selects the first interactable entry; its index, or -1 when there is none.
    int SelectFirstAvailable();
    void SetEntryActive(int index, bool active);
    MenuEntry* GetEntry(int index) const;
    /// Where the entry sits in the plane (world coordinates of its object).
    engine::Vector2 GetEntryPosition(int index) const;

    /// Hands properties to entry index's widget for T (nothing when it has none).
    template <class T>
    void SetProperties(int index, T properties) {
        if (!InRange(index)) {
            engine::Log::Error("Cannot set property of entry {}. Index out of bounds.", index);
            return;
        }
        if (MenuEntry* entry = entries[index].get())
            if (auto* widget = entry->template GetComponent<Widget<T>>()) widget->SetProperties(properties);
    }

private:
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(entries.size()); }
    void Unwire();
    /// The entries wired on the first frame, so teardown removes exactly those handlers.
    std::vector<engine::Ref<MenuEntry>> _wired;
    engine::Subscriptions _entryListeners;
};

}  // namespace kelvane::UI
