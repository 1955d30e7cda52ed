/*
 * Registers the fields of a gun's data with the reflection system and answers the lookups that
 * need more than a field read. Names and descriptions go through the localization system by key,
 * and the pool tag comes from the bullet template. Nothing is cached, so each call reads the
 * current fields.
 */
#include "player/GunData.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "frontend/localization/LocalizationSystem.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane::Player {

ENGINE_TYPE(GunEvolutionEntry, engine::Asset) {}

// Only the two durations and the projectile speed declare a lower bound of 0. Damage, maxAmmo,
// numOfProjectiles and the rest have no declared range, so code using them must apply its own
// limits, as Gun does with its minimum of 1.
ENGINE_TYPE(GunData, engine::Asset) {
    t.Field("nameStringID", &GunData::nameStringID)
        .Field("descriptionStringID", &GunData::descriptionStringID)
        .Field("model", &GunData::model)
        .Field("icon", &GunData::icon)
        .Field("gunshotSFX", &GunData::gunshotSFX)
        .Field("reloadSFXOverride", &GunData::reloadSFXOverride)
        .Field("damage", &GunData::damage)
        .Field("shotCooldown", &GunData::shotCooldown, engine::FieldRange::AtLeast(0))
        .Field("maxAmmo", &GunData::maxAmmo)
        .Field("reloadDuration", &GunData::reloadDuration, engine::FieldRange::AtLeast(0))
        .Field("numOfProjectiles", &GunData::numOfProjectiles)
        .Field("spread", &GunData::spread)
        .Field("knockback", &GunData::knockback)
        .Field("projectileSpeed", &GunData::projectileSpeed, engine::FieldRange::AtLeast(0))
        .Field("bounce", &GunData::bounce)
        .Field("piercing", &GunData::piercing)
        .Field("inaccuracy", &GunData::inaccuracy)
        .Field("bullet", &GunData::bullet)
        .Field("isSummonGun", &GunData::isSummonGun)
        .Field("disableManualReload", &GunData::disableManualReload)
        .Field("gunEvolutions", &GunData::gunEvolutions);
}

std::string GunData::nameString() const { return LocalizationSystem::GetLocalizedValue(nameStringID.key); }

std::string GunData::description() const { return LocalizationSystem::GetLocalizedValue(descriptionStringID.key); }

std::string GunData::bulletOPTag() const {
    // An unset bullet gives an empty tag instead of a null access.
    const engine::GameObject* b = bullet.get();
    return b ? b->name : std::string();
}

}  // namespace kelvane::Player
