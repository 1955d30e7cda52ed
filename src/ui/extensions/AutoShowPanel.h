#pragma once
// Shows its front-end panel after a delay for a while, on game time.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace kelvane::UIExtensions {

class Panel;

class AutoShowPanel : public engine::Behaviour {
public:
    /// Scaled seconds before the panel shows, and how long it stays.
    float delay = 0;
    float duration = 1;
    engine::Ref<Panel> panel;

    void Awake() override;
    void Start() override;

private:
    engine::Routine ShowForAWhile();
};

}  // namespace kelvane::UIExtensions
