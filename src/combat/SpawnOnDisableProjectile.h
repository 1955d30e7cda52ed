#pragma once
// A projectile that leaves something behind where it ends (a puddle, a mine).
#include "combat/pools/ObjectPooler.h"
#include "combat/Projectile.h"

namespace kelvane {

class SpawnOnDisableProjectile : public Projectile {
public:
    /// Placed where the projectile ends; pooled with 100 copies.
    engine::Ref<engine::GameObject> prefab;
    bool isInitialized = false;
    engine::Ref<ObjectPooler> OP;

    void Start() override;
    void OnDisable() override;
};

}  // namespace kelvane
