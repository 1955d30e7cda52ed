#pragma once
// A marker (an arrow, a glow) shown only while its object is selected.
#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {
class Image;
}

namespace kelvane::UI {

class SelectorImage : public engine::Behaviour, public engine::ISelectHandler, public engine::IDeselectHandler {
public:
    engine::Ref<engine::Image> img;

    void Awake() override;
    void OnDisable() override;
    void OnSelect(engine::BaseEventData&) override;
    void OnDeselect(engine::BaseEventData&) override;

private:
    void SetShown(bool shown);
};

}  // namespace kelvane::UI
