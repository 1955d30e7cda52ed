#pragma once
// A front-end menu whose entries each carry data (characters, guns): item i is the
// data of entry i, and the last selection may be kept in the preferences.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Instantiate.h"
#include "ui/extensions/ButtonExtension.h"
#include "ui/extensions/DataUI.h"
#include "ui/extensions/Menu.h"
#include "ui/extensions/InheritedField.h"

namespace kelvane::UIExtensions {

template <class T>
class DataListMenu : public Menu {
public:
    bool saveLastSelectionToPlayerPrefs = false;
    std::string playerPrefsKey;
    std::vector<engine::Ref<DataUI<T>>> dataUIs;

    void Awake() override {
        Panel::Awake();
        dataUIs.clear();
        for (auto& entry : entries)
            if (entry) dataUIs.push_back(entry->template GetComponent<DataUI<T>>());
        index = 0;
        if (saveLastSelectionToPlayerPrefs) {
            const int last = std::max(0, static_cast<int>(entries.size()) - 1);
            index = std::clamp(engine::Preferences::GetInt(playerPrefsKey, 0), 0, last);
        }
    }

    void OnSelect(int i) override {
        Menu::OnSelect(i);
        if (saveLastSelectionToPlayerPrefs) engine::Preferences::SetInt(playerPrefsKey, i);
    }

    /// The data of entry i (T's default when out of range or without a DataUI).
    T operator[](int i) const {
        if (i < 0 || i >= static_cast<int>(dataUIs.size()) || !dataUIs[i]) return T{};
        return dataUIs[i]->data;
    }
};

/// A data list menu that grows at run time from a template entry.
template <class T>
class DynamicMenu : public DataListMenu<T> {
public:
    /// The template copied for each added entry; it carries a DataUI<T> and a ButtonExtension.
    engine::Ref<engine::GameObject> dataUIPrefab;

    void Add(T data) {
        if (!dataUIPrefab) return;
        engine::GameObject* copy = engine::Instantiate(dataUIPrefab.get(), this->transform());
        auto* ui = copy->GetComponent<DataUI<T>>();
        if (ui) ui->Set(data);
        this->dataUIs.push_back(ui);
        this->entries.push_back(copy->GetComponent<ButtonExtension>());
        if (this->isActive) this->Attach(static_cast<int>(this->entries.size()) - 1);
    }
};

}  // namespace kelvane::UIExtensions

/// Registers the fields of DataListMenu<T> (and DynamicMenu<T>) in an ENGINE_TYPE body.
#define KELVANE_DATA_LIST_MENU_FIELDS(M)                                              \
    t.Field("saveLastSelectionToPlayerPrefs", ::kelvane::UI::InheritedField<M>(&M::saveLastSelectionToPlayerPrefs))     \
        .Field("playerPrefsKey", ::kelvane::UI::InheritedField<M>(&M::playerPrefsKey))
