#pragma once
// Stat changes a powerup template switches on and off from its own events (a hurt, a
// reload): stacking, non-stacking, refreshing and timed forms. The stat listeners on
// the player (hearts, body size, pick-up and vision range) follow the changed stats.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "stats/StatChange.h"

namespace kelvane {
class StatsHolder;
}
namespace kelvane::Player {
class PlayerController;
}

namespace kelvane::Buffs {

class BuffPlayerStats : public engine::Behaviour {
public:
    std::vector<StatChange> statChanges;
    engine::Ref<Player::PlayerController> player;
    engine::Ref<StatsHolder> stats;
    int32_t _stacks = 0;

    void AddStack();
    void RemoveStacks();
    /// Adds the flat values and the positive multiplier bonuses.
    void ApplyBuff();
    /// Takes back what ApplyBuff added.
    void RemoveBuff();

    void Start() override;

protected:
    StatsHolder* Stats();
};

class NonStackingBuff : public BuffPlayerStats {
public:
    bool _isActive = false;
    void ApplyNonStackBuff();
    void RemoveNonStackBuff();
};

/// Lasts duration seconds from the latest activation; never stacks.
class TemporaryRefreshingBuff : public BuffPlayerStats {
public:
    int32_t duration = 0;
    float _timer = 0.0f;
    void Activate();
    bool running() const { return _running; }
    void OnDisable() override;

private:
    engine::Routine Run();
    bool _running = false;
};

/// Every activation holds the changes for duration seconds; activations overlap.
class TemporaryStackingBuff : public BuffPlayerStats {
public:
    int32_t duration = 0;
    void Activate();
    /// Activations still holding their changes.
    int32_t active() const { return _active; }
    void OnDisable() override;

private:
    engine::Routine Run();
    int32_t _active = 0;
};

}  // namespace kelvane::Buffs
