#pragma once
// Fires the projectiles of one firing cycle from its own position, inside the gun
// model. The gun builds a fresh recipe per shooter and cycle and hands it over here.
#include <cstdint>
#include <string>

#include "combat/ProjectileRecipe.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace kelvane {
class ObjectPooler;
class ProjectileFactory;
}  // namespace kelvane

namespace kelvane::Player {

class Shooter : public engine::Behaviour {
public:
    static inline const std::string BulletShotEvent = "Shooter.BulletShotEvent";
    static inline const std::string TweakProjectileRecipe = "Shooter.TweakProjectileRecipe";

    /// Activated on every shot when set.
    engine::Ref<engine::GameObject> muzzleFlashObject;
    /// Raised after every shot; the gun forwards it to its own OnShoot.
    engine::Event<> onShoot;
    /// Taken on the first frame.
    engine::Ref<ProjectileFactory> PF;
    engine::Ref<ObjectPooler> OP;

    /// True when the cycle fires on releasing the trigger instead of while holding it.
    virtual bool fireOnStop() const { return false; }
    /// Called once the factory and pool have been taken.
    virtual void Init() {}
    /// Called with a fresh recipe when the trigger is released; true if it fired.
    virtual bool OnStopShoot(ProjectileRecipe& recipe, engine::Vector2 direction, int32_t count, float spread,
                             float inaccuracy);
    /// One cycle: tweak the recipe, turn direction by a random angle within the
    /// inaccuracy cone, then fire one projectile or a fan of count projectiles.
    /// direction need not be normalized.
    virtual void Shoot(ProjectileRecipe& recipe, engine::Vector2 direction, int32_t count, float spread,
                       float inaccuracy);

    void Start() override;
};

}  // namespace kelvane::Player
