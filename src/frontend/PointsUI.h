#pragma once
// Shows the points balance and follows every change of it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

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
    engine::Subscription _points;
};

}  // namespace kelvane
