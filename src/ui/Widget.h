#pragma once
// A menu entry's display of one value (a powerup, an evolution): the menu passes it on
// with SetProperties, and the widget shows and hides through the panel on its object.
#include "engine/core/Component.h"
#include "ui/Panel.h"

namespace kelvane::UI {

template <class T>
class Widget : public engine::Behaviour {
public:
    engine::Ref<Panel> panel;

    void Start() override {
        if (!panel) panel = GetComponent<Panel>();
    }
    virtual void Show() {
        if (panel) panel->Show();
    }
    virtual void Hide() {
        if (panel) panel->Hide();
    }
    virtual void SetProperties(T properties) = 0;
};

}  // namespace kelvane::UI
