#pragma once
// Keeps its object's scale at Modify(1) of one stat (character size, pickup and vision
// range), capped at maxScale.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "stats/StatType.h"

namespace kelvane {

class StatMod;
class StatsHolder;

class StatModTransformScale : public engine::Behaviour {
public:
    StatType statType = StatType::CharacterSize;
    engine::Ref<StatsHolder> stats;
    float maxScale = std::numeric_limits<float>::infinity();

    /// Takes the stat's current value now (for changes made before the first frame).
    void Refresh();

    void Start() override;
    void OnDestroy() override;

private:
    void OnStatChanged(StatMod* mod);
    engine::Subscription _statChanges;
};

}  // namespace kelvane
