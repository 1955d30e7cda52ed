#pragma once
// A front-end menu: a panel of button entries that reports by index which one was
// selected or clicked, and a cancel. It listens to its entries only while shown.
#include <vector>

#include "engine/core/Event.h"
#include "ui/extensions/Panel.h"

namespace kelvane::UIExtensions {

class ButtonExtension;

/// An event carrying one integer (an entry index).
using IntEvent = engine::Event<int>;

class Menu : public Panel {
public:
    std::vector<engine::Ref<ButtonExtension>> entries;
    engine::Event<> onCancel;
    IntEvent onSelect;
    IntEvent onClick;
    /// The entry selected last; selected again on Show.
    int index = 0;
    bool isActive = false;

    void Show() override;
    void Hide() override;
    void OnDestroy() override;
    virtual void OnSelect(int i);
    virtual void OnClick(int i);
    void OnCancel() { onCancel.Invoke(); }
    /// Entry index, the one selected last.
    engine::Selectable* defaultFocus() const override;

protected:
    /// Listens to entry i (once, however often it is called) until Detach.
    void Attach(int i);

private:
    void DetachAll();
    /// The entries listened to, by index, so Hide removes exactly those handlers.
    std::vector<engine::Ref<ButtonExtension>> _attached;
    engine::Subscriptions _entryListeners;
};

}  // namespace kelvane::UIExtensions
