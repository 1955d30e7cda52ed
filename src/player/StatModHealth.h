#pragma once
// Keeps the player's heart containers in step with the MaxHP stat, up to a cap.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace kelvane {
class StatMod;
class StatsHolder;
}  // namespace kelvane

namespace kelvane::Player {

class PlayerHealth;

class StatModHealth : public engine::Behaviour {
public:
    engine::Ref<StatsHolder> stats;
    engine::Ref<PlayerHealth> health;
    /// Most heart containers the stat can give.
    int32_t maxHP = 20;

    /// Takes the MaxHP stat's current value now (for changes made before the first frame).
    void Refresh();

    void Start() override;
    void OnDestroy() override;

private:
    void OnMaxHPStatChanged(StatMod* mod);
    engine::Subscription _maxHPStat;
};

}  // namespace kelvane::Player
