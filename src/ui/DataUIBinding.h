#pragma once
// A display bound to one value: setting data shows it at once.
#include "engine/core/Component.h"
#include "ui/extensions/InheritedField.h"

namespace kelvane::UI {

template <class T>
class DataUIBinding : public engine::Behaviour {
public:
    T _data{};

    const T& data() const { return _data; }
    void SetData(T value) {
        _data = value;
        Refresh();
    }
    void Start() override { Refresh(); }
    /// Shows _data.
    virtual void Refresh() = 0;
};

}  // namespace kelvane::UI

/// Registers DataUIBinding<T>'s field in an ENGINE_TYPE body of an instantiation M.
#define KELVANE_DATA_UI_BINDING_FIELDS(M) t.Field("_data", ::kelvane::UI::InheritedField<M>(&M::_data))
