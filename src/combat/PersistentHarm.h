#pragma once
// Damage over time to everything touching it (auras, burning ground): one tick every
// finalSecondsPerTick of game time, at most one per frame.
#include <cstdint>
#include <vector>

#include "combat/pools/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "stats/StatMod.h"

namespace kelvane {

class Health;

class PersistentHarm : public engine::Behaviour {
public:
    int32_t damageAmount = 0;
    DamageType damageType = DamageType::None;
    float secondsPerTick = 0.0f;
    /// Speeds the ticks up; other systems add to it.
    StatMod tickRate;
    /// Announce each tick on a target as a player hit.
    bool triggerOnHit = false;

    /// secondsPerTick shrunk by tickRate.
    float finalSecondsPerTick() const { return tickRate.ModifyInverse(secondsPerTick); }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    /// Healths touching it right now, in the order they arrived.
    const std::vector<engine::Ref<Health>>& targets() const { return _targets; }

protected:
    /// The damage of one tick on one target.
    virtual int32_t TickDamage() const { return damageAmount; }

    std::vector<engine::Ref<Health>> _targets;
    float _timer = 0.0f;
    engine::Ref<engine::GameObject> _player;

private:
    void Tick();
};

}  // namespace kelvane
