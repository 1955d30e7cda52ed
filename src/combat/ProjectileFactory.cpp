#include "combat/ProjectileFactory.h"

#include <algorithm>
#include <cmath>

#include "combat/Projectile.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(ProjectileRecipe, void) {
    t.Field("objectPoolTag", &ProjectileRecipe::objectPoolTag)
        .Field("damage", &ProjectileRecipe::damage)
        .Field("projectileSpeed", &ProjectileRecipe::projectileSpeed, engine::FieldRange::AtLeast(0))
        .Field("size", &ProjectileRecipe::size, engine::FieldRange::AtLeast(0))
        .Field("knockback", &ProjectileRecipe::knockback)
        .Field("bounce", &ProjectileRecipe::bounce)
        .Field("piercing", &ProjectileRecipe::piercing);
}

ENGINE_TYPE(ProjectileFactory, engine::Behaviour) {}

void ProjectileFactory::Awake() { SharedInstance = this; }

void ProjectileFactory::Start() { OP = ObjectPooler::SharedInstance; }

Projectile* ProjectileFactory::SpawnProjectile(const ProjectileRecipe& recipe, engine::Vector2 direction,
                                               engine::Vector3 position, float damageMultiplier, bool isSecondary) {
    // A shot fired on the factory's very first frame, before Start, still finds the pool.
    ObjectPooler* pool = OP ? OP.get() : ObjectPooler::SharedInstance.get();
    if (!pool) {
        engine::Log::Error("ProjectileFactory: there is no object pool to take '{}' from", recipe.objectPoolTag);
        return nullptr;
    }
    engine::GameObject* go = pool->GetPooledObject(recipe.objectPoolTag);
    if (!go) return nullptr;
    auto* projectile = go->GetComponent<Projectile>();
    if (!projectile) {
        engine::Log::Error("ProjectileFactory: the pool '{}' holds no projectile", recipe.objectPoolTag);
        return nullptr;
    }
    // Active before it is moved: handlers run on enabling see its old position.
    go->SetActive(true);
    go->transform()->SetPosition(position);
    // The body too: movers read it before the next step would carry the move over.
    if (engine::Rigidbody2D* body = projectile->rb.get()) body->SetPosition(position);
    projectile->isSecondary = isSecondary;
    projectile->SetVector(direction.normalized() * recipe.projectileSpeed);
    projectile->SetAngle(std::atan2(direction.y, direction.x) * 57.29578f);
    projectile->ApplySize(recipe.size);
    // Every projectile deals at least 1.
    projectile->SetDamage(std::max(recipe.damage * damageMultiplier, 1.0f));
    projectile->SetKnockback(recipe.knockback);
    projectile->bounce = recipe.bounce;
    projectile->piercing = recipe.piercing;
    projectile->owner = recipe.owner;
    return projectile;
}

ENGINE_RESET(ProjectileFactory, SharedInstance);

}  // namespace kelvane
