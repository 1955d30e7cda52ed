#pragma once
// Thunder: a bolt drawn at a point with its impact flash, damaging every enemy within a
// small radius, then announcing the struck target.
#include <array>
#include <cstdint>
#include <string>

#include "combat/pools/ObjectPooler.h"
#include "engine/core/Component.h"
#include "stats/StatMod.h"

namespace engine {
class Collider2D;
}

namespace kelvane {

class SoundEffectSO;

class ThunderGenerator : public engine::Behaviour {
public:
    static inline engine::Ref<ThunderGenerator> SharedInstance;
    static inline const std::string ThunderHitEvent = "ThunderGenerator.ThunderHitEvent";

    engine::Ref<engine::GameObject> thunderPrefab;
    engine::Ref<engine::GameObject> thunderImpactPrefab;
    SoundEffectSO* soundFX = nullptr;
    /// Damage radius in world units at size 1.
    float baseAoE = 0.35f;
    StatMod damageMod;
    /// Scales the impact visual and the damage radius.
    float sizeMultiplier = 1.0f;
    engine::Ref<ObjectPooler> OP;

    /// Strikes the target's position for damage (before damageMod), then posts the hit.
    void GenerateAt(engine::GameObject* target, int32_t damage);
    /// Strikes a point; no announcement, since no target was named.
    void StrikeAt(engine::Vector2 position, int32_t damage);
    /// baseAoE × sizeMultiplier.
    float radius() const { return baseAoE * sizeMultiplier; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void EnsurePools();
    // Enough for any crowd a bolt can reach; queried without allocating.
    std::array<engine::Collider2D*, 64> _hits{};
    std::string _boltTag, _impactTag;
    bool _poolsReady = false;
};

}  // namespace kelvane
