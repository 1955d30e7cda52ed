#pragma once
// Reports the pointer and the selection arriving at and leaving its object.
#include "engine/core/Event.h"
#include "engine/ui/EventData.h"
#include "engine/core/Component.h"

namespace engine {
class Toggle;
}

namespace kelvane::UI {

class PointerDetector : public engine::Behaviour,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::ISelectHandler,
                        public engine::IDeselectHandler {
public:
    engine::Event<> onEnter, onExit, onSelect, onDeselect;

    void OnPointerEnter(engine::PointerEventData&) override { onEnter.Invoke(); }
    void OnPointerExit(engine::PointerEventData&) override { onExit.Invoke(); }
    void OnSelect(engine::BaseEventData&) override { onSelect.Invoke(); }
    void OnDeselect(engine::BaseEventData&) override { onDeselect.Invoke(); }
};

/// Selecting the object switches its toggle on (pads and keys choose by moving).
class ToggleOnSelect : public engine::Behaviour, public engine::ISelectHandler {
public:
    engine::Ref<engine::Toggle> toggle;

    void OnSelect(engine::BaseEventData&) override;
};

}  // namespace kelvane::UI
