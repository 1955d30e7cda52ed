#pragma once
// The player's gun: loads a GunData model, and while shooting runs one firing cycle
// every cooldown, handing each shooter a fresh recipe built from the gun data and the
// player's stats. Every number the player sees comes from the properties below, so
// stat changes show at the next shot.
#include <cstdint>
#include <string>
#include <vector>

#include "combat/ProjectileRecipe.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace kelvane {
class StatsHolder;
}

namespace kelvane::Player {

class GunData;
class PlayerController;
class Shooter;
class ShootingCursor;

class Gun : public engine::Behaviour {
public:
    static inline const std::string ShootEvent = "Gun.ShootEvent";

    engine::Ref<PlayerController> player;
    /// Loaded when LoadGun is given no data.
    GunData* defaultGun = nullptr;
    /// Plays the evolution effect; takes the triggers "Start" and "End".
    engine::Ref<engine::Animator> gunEvoAnimator;
    /// Raised once per shooter shot (and once more on a charged release). Ammunition
    /// is spent by a call bound to it in the scene.
    engine::Event<> OnShoot;
    /// Taken on the first frame.
    engine::Ref<ShootingCursor> SC;
    /// Seconds until the next cycle may fire.
    float _shotTimer = 0.0f;
    /// The player's, taken on the first frame.
    engine::Ref<StatsHolder> stats;
    /// The loaded gun; null until LoadGun.
    GunData* gunData = nullptr;
    std::vector<engine::Ref<engine::Animator>> gunAnimators;
    std::vector<engine::Ref<engine::SpriteRenderer>> gunSprites;
    std::vector<engine::Ref<Shooter>> shooters;
    /// The model instance, a child of the gun.
    engine::Ref<engine::GameObject> gunObj;
    /// Firing cycles run while true.
    bool isShooting = false;

    /// Replaces the model, shooters and bullet pool with those of data (defaultGun when null).
    void LoadGun(GunData* data);
    /// Sets isShooting one frame from now.
    void StartShooting();
    /// Ends shooting; shooters that fire on release fire now.
    void StopShooting();
    /// A new recipe from the gun data and the current stats.
    ProjectileRecipe GetProjectileRecipe() const;
    /// Adds a shooter fired every cycle; its own shots do not raise OnShoot.
    void AddShooter(Shooter* shooter);
    /// Sets the trigger on every gun animator.
    void SetAnimationTrigger(const std::string& name);
    /// Shows or hides every gun sprite.
    void SetVisible(bool visible);
    void PlayGunEvoAnimation();
    void EndGunEvoAnimation();

    /// Seconds between cycles, shortened by FireRate.
    float shotCooldown() const;
    /// Seconds per reload, shortened by ReloadRate.
    float reloadDuration() const;
    /// Damage per projectile, grown by BulletDamage.
    float damage() const;
    /// Projectiles per shooter per cycle, at least 1.
    int32_t numOfProjectiles() const;
    /// Fan angle in degrees.
    float spread() const;
    /// Magazine size, at least 1.
    int32_t maxAmmo() const;
    bool shotReady() const { return _shotTimer <= 0.0f; }

    /// The player's stats: taken on the first frame, or looked up now if asked earlier.
    StatsHolder* Stats() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartShootingNextFrame();
    engine::Vector2 AimDirection() const;
    void RaiseOnShoot();
    void PlayGunshot() const;
    uint64_t _startShooting = 0;
    bool _firedLastFrame = false;
    // Each loaded shooter's onShoot raising OnShoot.
    engine::Subscriptions _shooterShots;
};

}  // namespace kelvane::Player
