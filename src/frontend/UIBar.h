#pragma once
// A bar driven by events (the experience bar): value and maximum of its slider.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Slider;
}

namespace kelvane {

class UIBar : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;

    void SetValue(float value);
    void SetValue(int32_t value) { SetValue(static_cast<float>(value)); }
    void SetMax(float value);
    void SetMax(int32_t value) { SetMax(static_cast<float>(value)); }
};

}  // namespace kelvane
