#pragma once
// Burn: damage once a second while any application lasts. Applications stack
// additively, each for its own duration. One entry per burning target, with a flame
// from the pool riding on it; every Burn call on a non-player posts the burn notification.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/pools/ObjectPooler.h"
#include "engine/core/Component.h"
#include "stats/StatMod.h"

namespace kelvane {

class Health;
class SoundEffectSO;

/// One burning target: the sum of the damage of its running applications.
struct BurnTarget {
    engine::Ref<engine::GameObject> target;
    int32_t damage = 0;
    // Kept beside the record so a tick reads no component lists.
    Health* health = nullptr;
    engine::Ref<engine::GameObject> visual;
    /// Seconds to the next tick; below zero while the first frame's wait is pending.
    float _tickIn = -1.0f;
    /// The address the entry is filed under, which outlives a destroyed target.
    const engine::GameObject* _key = nullptr;
};

class BurnSystem : public engine::Behaviour {
public:
    static inline engine::Ref<BurnSystem> SharedInstance;
    static inline const std::string InflictBurnEvent = "BurnSystem.InflictBurnEvent";

    engine::Ref<engine::GameObject> burnFXPrefab;
    std::string burnFXOPTag;
    StatMod burnDamageMultiplier;
    StatMod burnDurationMultiplier;
    float baseBurnDuration = 4.0f;
    /// Played when a target catches fire (not on stacking); optional.
    SoundEffectSO* igniteSoundFX = nullptr;
    engine::Ref<ObjectPooler> OP;

    /// burnDurationMultiplier applied to baseBurnDuration, plus 0.1 s.
    float burnDuration() const { return burnDurationMultiplier.Modify(baseBurnDuration) + 0.1f; }

    /// Starts or stacks a burn of burnDamage per second on target.
    void Burn(engine::GameObject* target, int32_t burnDamage);
    bool IsBurning(const engine::GameObject* target) const;
    /// The entry of a burning target, or null (transient: do not keep it).
    const BurnTarget* EntryOf(const engine::GameObject* target) const;
    const std::vector<BurnTarget>& currentTargets() const { return _currentTargets; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Application {
        uint32_t entry;
        int32_t damage;
        float remaining;
    };
    void AddApplication(uint32_t entry, int32_t damage);
    void RemoveEntry(uint32_t index);
    void EnsurePool();
    std::vector<BurnTarget> _currentTargets;
    std::vector<Application> _applications;
    std::unordered_map<const engine::GameObject*, uint32_t> _index;
    bool _poolReady = false;
};

}  // namespace kelvane
