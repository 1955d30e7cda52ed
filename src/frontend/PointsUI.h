#pragma once
// Shows the points balance and follows every change of it.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace kelvane {

class PointsUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> ptsTMP;

    void Start() override;
    void OnDestroy() override;
    void OnPointsChanged(int32_t pts);

private:
    bool _listening = false;
};

}  // namespace kelvane
