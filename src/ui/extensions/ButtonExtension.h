#pragma once
// Gives a button the events a front-end menu listens to: click, selection, pointer
// and cancel, each as its own event.
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"

namespace kelvane::UIExtensions {

class ButtonExtension : public engine::Behaviour,
                        public engine::ISelectHandler,
                        public engine::IDeselectHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::ICancelHandler {
public:
    engine::Event<> onClick, onSelect, onDeselect, onPointerEnter, onPointerExit, onCancel;
    engine::Ref<engine::Button> button;

    void Awake() override;
    void OnDestroy() override;

    void OnSelect(engine::BaseEventData& e) override;
    void OnDeselect(engine::BaseEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnCancel(engine::BaseEventData& e) override;

private:
    void ForwardClick() { onClick.Invoke(); }
    engine::Subscription _click;
};

}  // namespace kelvane::UIExtensions
