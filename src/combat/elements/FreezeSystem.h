#pragma once
// Freeze: the enemy stops, its animation halts and its sprite takes an icy tint for a
// short time. A freeze on a frozen enemy only lengthens it when the unmodified base
// exceeds what is left. Champions freeze for a tenth as long.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/pools/ObjectPooler.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "stats/StatMod.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace kelvane {

class AIComponent;
class SoundEffectSO;

/// One frozen target and the seconds of freeze it has left.
struct FreezeTarget {
    engine::Ref<engine::GameObject> target;
    float duration = 0.0f;
    AIComponent* ai = nullptr;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Color spriteColor;
    engine::Ref<engine::GameObject> visual;
    const engine::GameObject* _key = nullptr;
};

class FreezeSystem : public engine::Behaviour {
public:
    static inline engine::Ref<FreezeSystem> SharedInstance;
    static inline const std::string InflictFreezeEvent = "FreezeSystem.InflictFreezeEvent";

    StatMod durationMod;
    float freezeDuration = 1.5f;
    engine::Ref<engine::GameObject> freezeFXPrefab;
    engine::Ref<engine::GameObject> freezeFXLargePrefab;
    SoundEffectSO* soundFX = nullptr;
    /// The icy tint a frozen enemy's sprite is drawn with.
    engine::Color frozenTint{0.55f, 0.8f, 1.0f, 1.0f};
    engine::Ref<ObjectPooler> OP;

    /// Starts or refreshes a freeze; objects without an AIComponent are ignored.
    void Freeze(engine::GameObject* target);
    bool IsFrozen(const engine::GameObject* target) const;
    /// Seconds of freeze left, 0 when not frozen.
    float RemainingOf(const engine::GameObject* target) const;
    const std::vector<FreezeTarget>& currentTargets() const { return _currentTargets; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsurePools();
    void Release(uint32_t index);
    const FreezeTarget* EntryOf(const engine::GameObject* target) const;
    std::vector<FreezeTarget> _currentTargets;
    std::unordered_map<const engine::GameObject*, uint32_t> _index;
    std::string _smallTag, _largeTag;
    bool _poolsReady = false;
};

}  // namespace kelvane
