#pragma once
// Locks on to nearby enemies as the player walks, one per stretch of distance and at
// most one per round in the magazine, then fires one shot at each in a quick salvo.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "player/Shooter.h"

namespace engine {
class Transform;
}

namespace kelvane {
class SoundEffectSO;
}

namespace kelvane::Player {

class PlayerController;

class SalvoShooter : public Shooter {
public:
    /// Marker placed on each locked target; pooled.
    engine::Ref<engine::GameObject> targetIndicatorPrefab;
    /// Distance the player walks per new lock, world units.
    float distanceToLockOn = 0.0f;
    /// Lock-on radius around the shooter, world units.
    float range = 7.0f;
    SoundEffectSO* targetAcquiredSFX = nullptr;
    engine::Ref<PlayerController> player;
    std::vector<engine::Ref<engine::GameObject>> _indicators;
    std::vector<engine::Ref<engine::Transform>> _targets;
    /// Query mask of the enemy layer.
    int32_t _layer = 0;
    float _distanceCtr = 0.0f;
    engine::Vector2 _lastPos;
    engine::Vector2 _currPos;
    /// Id of the running salvo, or 0.
    uint64_t _shootSalveCR = 0;

    void Init() override;
    /// Starts a salvo at the locked targets unless one runs; direction is not used.
    void Shoot(ProjectileRecipe& recipe, engine::Vector2 direction, int32_t count, float spread,
               float inaccuracy) override;
    void Update() override;
    void OnDisable() override;

private:
    void RefreshIndicators();
    void LockOn();
    void ClearIndicators();
    engine::Routine ShootSalve(ProjectileRecipe recipe, int32_t count, float spread, float inaccuracy);
    bool _salvoRunning = false;
};

}  // namespace kelvane::Player
