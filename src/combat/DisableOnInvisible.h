#pragma once
// Deactivates its object once its renderers have left every camera's view.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Renderer;
}

namespace kelvane {

class DisableOnInvisible : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBecameInvisible();
    std::vector<engine::Ref<engine::Renderer>> _watched;
    engine::Subscriptions _subscriptions;
};

}  // namespace kelvane
