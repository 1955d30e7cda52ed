/*
 * Turns one firing cycle into projectiles obtained from a shared factory. Start takes the factory
 * and the pool before it calls Init, so an override of Init finds both fields already assigned.
 * Shoot then lets listeners alter the recipe, scatters the direction once, spawns a single
 * projectile or a fan, and announces each projectile that the factory returned.
 */
#include "player/Shooter.h"

#include <algorithm>

#include "combat/pools/ObjectPooler.h"
#include "combat/Projectile.h"
#include "combat/ProjectileFactory.h"
#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"

namespace kelvane::Player {

ENGINE_TYPE(Shooter, engine::Behaviour) {
    t.Field("muzzleFlashObject", &Shooter::muzzleFlashObject).Field("onShoot", &Shooter::onShoot);
}

void Shooter::Start() {
    PF = ProjectileFactory::SharedInstance;
    OP = ObjectPooler::SharedInstance;
    Init();
}

bool Shooter::OnStopShoot(ProjectileRecipe&, engine::Vector2, int32_t, float, float) { return false; }

void Shooter::Shoot(ProjectileRecipe& recipe, engine::Vector2 direction, int32_t count, float spread,
                    float inaccuracy) {
    // The recipe goes out by pointer before this method uses it, so a listener's changes reach the
    // whole shot.
    PostNotification(this, TweakProjectileRecipe, &recipe);
    // One random turn is shared by the whole fan, which keeps its spacing even. An inaccuracy of
    // 10 turns the shot by -5 to 5 degrees.
    direction = direction.Rotated(engine::Random::Range(-inaccuracy / 2.0f, inaccuracy / 2.0f));

    // A model that fires on its very first frame has not taken the factory yet.
    ProjectileFactory* factory = PF ? PF.get() : ProjectileFactory::SharedInstance.get();
    if (!factory) {
        engine::Log::Error("Shooter: no projectile factory to fire '{}' with", recipe.objectPoolTag);
    } else {
        const engine::Vector3 position = transform()->position();
        // A count of zero or less also fires one projectile.
        if (count < 2) {
            if (Projectile* p = factory->SpawnProjectile(recipe, direction, position, 1.0f, false))
                PostNotification(this, BulletShotEvent, p);
        } else {
            // Several projectiles always cover at least 5 degrees.
            const float fan = std::max(spread, 5.0f);
            for (int32_t i = 0; i < count; ++i) {
                // Both edges of the fan are included: count 3 and fan 30 give -15, 0 and 15. The
                // divisor is at least 1 because counts below 2 took the other branch.
                const float angle = fan * static_cast<float>(i) / static_cast<float>(count - 1) - fan / 2.0f;
                if (Projectile* p = factory->SpawnProjectile(recipe, direction.Rotated(angle), position, 1.0f, false))
                    PostNotification(this, BulletShotEvent, p);
            }
        }
    }

    if (engine::GameObject* flash = muzzleFlashObject.get()) flash->SetActive(true);
    onShoot.Invoke();
}

}  // namespace kelvane::Player
