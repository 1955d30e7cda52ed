#pragma once
// A button of an in-run menu: the pointer entering it selects it, and selection and
// cancel are reported so the menu can tell which entry they came from.
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace kelvane::UI {

class MenuEntry : public engine::Button, public engine::ICancelHandler {
public:
    engine::Event<> onSelect;
    engine::Event<> onCancel;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnSelect(engine::BaseEventData& e) override;
    void OnCancel(engine::BaseEventData& e) override;
};

}  // namespace kelvane::UI
