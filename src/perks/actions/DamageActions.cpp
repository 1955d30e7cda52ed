/*
 * Turns a triggered effect into damage, a kill, an on-hit announcement, new powerups in the pool
 * or a sound. The damaging actions compute a whole base amount and leave the rest to the target's
 * Health, passing it the damage type and a multiplier. A target that is null or has no Health is
 * passed over silently, so these actions can sit behind triggers that supply no target.
 */
#include "perks/actions/DamageActions.h"

#include <cmath>

#include "combat/Health.h"
#include "combat/Projectile.h"
#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "powerups/PowerupGenerator.h"

namespace kelvane::PerkSystem::Actions {

ENGINE_TYPE(DealDamageAction, Action) {
    t.Field("damageType", &DealDamageAction::damageType)
        .Field("baseDamage", &DealDamageAction::baseDamage)
        .Field("damageMulti", &DealDamageAction::damageMulti);
}
ENGINE_TYPE(DealBulletDamageAction, Action) {
    t.Field("damageType", &DealBulletDamageAction::damageType).Field("damageMulti", &DealBulletDamageAction::damageMulti);
}
ENGINE_TYPE(PercentDamageAction, Action) {
    t.Field("damageType", &PercentDamageAction::damageType)
        .Field("percentDamage", &PercentDamageAction::percentDamage)
        .Field("championPercentDamage", &PercentDamageAction::championPercentDamage);
}
ENGINE_TYPE(AutoKillAction, Action) { t.Field("affectChampions", &AutoKillAction::affectChampions); }
ENGINE_TYPE(TriggerOnHitAction, Action) {}
ENGINE_TYPE(AddPerksToPoolAction, Action) { t.Field("powerupsToAdd", &AddPerksToPoolAction::powerupsToAdd); }
ENGINE_TYPE(PlaySoundAction, Action) { t.Field("soundFX", &PlaySoundAction::soundFX); }

namespace {
// Looks only on the object itself, not on its parents or children.
Health* HealthOf(engine::GameObject* target) { return target ? target->GetComponent<Health>() : nullptr; }
}  // namespace

void DealDamageAction::Activate(engine::GameObject* target) {
    if (Health* h = HealthOf(target)) h->TakeDamage(damageType, baseDamage, damageMulti);
}

void DealBulletDamageAction::Activate(engine::GameObject* target) {
    Health* h = HealthOf(target);
    Player::PlayerController* p = Player::PlayerController::Instance.get();
    Player::Gun* gun = p ? p->gun.get() : nullptr;
    if (!h || !gun) return;
    // damageMulti counts here and once more in TakeDamage. With a gun damage of 15 and a
    // multiplier of 0.5 the base is floor(7.5) = 7, and Health then receives 7 together with the
    // multiplier 0.5.
    const auto base = static_cast<int32_t>(std::floor(damageMulti * gun->damage()));
    h->TakeDamage(damageType, base, damageMulti);
}

void PercentDamageAction::Activate(engine::GameObject* target) {
    Health* h = HealthOf(target);
    if (!h) return;
    // The target can be read without its own null check, since a Health was found on it. The tag
    // only has to contain the word, so longer tags match too.
    const bool champion = target->tag.find("Champion") != std::string::npos || target->tag.find("Passive") != std::string::npos;
    const float p = champion ? championPercentDamage : percentDamage;
    // Rounded down: 0.25 of 90 max HP deals 22. A share worth less than one point gives a base of
    // 0.
    h->TakeDamage(damageType, static_cast<int32_t>(std::floor(p * static_cast<float>(h->maxHP()))), 1.0f);
}

void AutoKillAction::Activate(engine::GameObject* target) {
    if (!target) return;
    // Only tags containing "Champion" are spared here; those with "Passive", which take the
    // champion share in PercentDamageAction, are not.
    if (!affectChampions && target->tag.find("Champion") != std::string::npos) return;
    if (Health* h = HealthOf(target)) h->AutoKill(true);
}

void TriggerOnHitAction::Activate(engine::GameObject* target) {
    Player::PlayerController* p = Player::PlayerController::Instance.get();
    // The notification goes out on the player's object with the target as its argument, the target
    // being passed on even when it is null.
    if (p) PostNotification(p->gameObject(), Projectile::ImpactEvent, target);
}

void AddPerksToPoolAction::Activate(engine::GameObject*) {
    if (PowerupSystem::PowerupGenerator* g = PowerupSystem::PowerupGenerator::Instance.get()) g->AddToPool(powerupsToAdd, 1);
}

void PlaySoundAction::Activate(engine::GameObject*) {
    if (soundFX) soundFX->Play();
}

}  // namespace kelvane::PerkSystem::Actions
