#pragma once
// Describes whatever entry of a data list menu is selected (the chosen character's
// story, the gun's figures).
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace kelvane::UIExtensions {

/// M is a DataListMenu<U>.
template <class M, class U>
class MenuEntryDescription : public engine::Behaviour {
public:
    engine::Ref<M> menu;

    void Awake() override {
        _listened = menu;
        if (_listened) _selection = _listened->onSelect.Subscribe([this](int i) { OnEntrySelected(i); });
    }
    void OnDestroy() override {
        _selection.Reset();
        _listened.Reset();
    }
    virtual void SetProperties(U data) = 0;

private:
    void OnEntrySelected(int i) {
        if (_listened) SetProperties((*_listened)[i]);
    }
    engine::Ref<M> _listened;
    engine::Subscription _selection;
};

}  // namespace kelvane::UIExtensions
