#pragma once
// Shows its panel for a while on real time (a banner, a hint), then hides it.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace kelvane::UI {

class Panel;

class AutoShowPanel : public engine::Behaviour {
public:
    /// Real seconds before the panel shows, and how long it stays.
    float startTime = 0;
    float duration = 1;
    engine::Ref<Panel> panel;

    void Start() override;

private:
    engine::Routine ShowForAWhile();
};

}  // namespace kelvane::UI
