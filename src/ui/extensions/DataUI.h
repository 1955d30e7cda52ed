#pragma once
// A front-end entry's data (a character, a gun) and its display of it.
#include "engine/core/Component.h"
#include "ui/extensions/InheritedField.h"

namespace kelvane::UIExtensions {

template <class T>
class DataUI : public engine::Behaviour {
public:
    T defaultData{};
    T data{};

    void Awake() override { Set(defaultData); }
    void Set(T d) {
        data = d;
        SetProperties();
    }
    /// Shows data.
    virtual void SetProperties() = 0;
};

}  // namespace kelvane::UIExtensions

/// Registers DataUI<T>'s fields in an ENGINE_TYPE body of an instantiation M.
#define KELVANE_DATA_UI_FIELDS(M) t.Field("defaultData", ::kelvane::UI::InheritedField<M>(&M::defaultData))
