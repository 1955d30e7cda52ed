/*
 * Forwards perk effects to the shared burn, curse, freeze and thunder systems. The first group
 * strikes a target through them, with damage fixed in the data or worked out at activation from
 * the gun, the curse or the target's max HP. The Mod actions ignore the target and change a value
 * on the system itself, so they affect whatever uses that system afterwards, not just this perk.
 * If the system is absent the action does nothing, and the change is not saved up for later.
 */
#include "perks/actions/ElementActions.h"

#include <cmath>

#include "combat/EnemyFinder.h"
#include "combat/Harmful.h"
#include "combat/Health.h"
#include "combat/elements/BurnSystem.h"
#include "combat/elements/CurseSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "combat/elements/ThunderGenerator.h"
#include "combat/pools/ObjectPooler.h"
#include "engine/core/GameObject.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "player/ShootingCursor.h"

namespace kelvane::PerkSystem::Actions {

ENGINE_TYPE(ApplyBurnAction, Action) { t.Field("burnDamage", &ApplyBurnAction::burnDamage); }
ENGINE_TYPE(ApplyBurnEqualToBulletDamageAction, Action) {
    t.Field("damageMultiplier", &ApplyBurnEqualToBulletDamageAction::damageMultiplier);
}
ENGINE_TYPE(ApplyBurnEqualToCurseDamageAction, Action) {
    t.Field("damageMultiplier", &ApplyBurnEqualToCurseDamageAction::damageMultiplier);
}
ENGINE_TYPE(ApplyCurse, Action) {}
ENGINE_TYPE(ApplyFreezeAction, Action) {}
ENGINE_TYPE(ApplyThunderAction, Action) { t.Field("damage", &ApplyThunderAction::damage); }
ENGINE_TYPE(ThunderNearCursorAction, Action) { t.Field("baseDamage", &ThunderNearCursorAction::baseDamage); }
ENGINE_TYPE(ShatterFrozenAction, Action) {
    t.Field("shatterPrefab", &ShatterFrozenAction::shatterPrefab)
        .Field("shatterPercentDamage", &ShatterFrozenAction::shatterPercentDamage)
        .Field("soundFX", &ShatterFrozenAction::soundFX);
}
ENGINE_TYPE(ModBurnDurationAction, Action) { t.Field("burnDurationMulti", &ModBurnDurationAction::burnDurationMulti); }
ENGINE_TYPE(ModFreezeDurationAction, Action) { t.Field("freezeDurationMutli", &ModFreezeDurationAction::freezeDurationMutli); }
ENGINE_TYPE(ModCurseDamageAction, Action) { t.Field("damageMultiMod", &ModCurseDamageAction::damageMultiMod); }
ENGINE_TYPE(ModCurseDurationAction, Action) { t.Field("durationMod", &ModCurseDurationAction::durationMod); }
ENGINE_TYPE(ModThunderAreaAction, Action) { t.Field("thunderAOEMod", &ModThunderAreaAction::thunderAOEMod); }

namespace {
Player::Gun* PlayerGun() {
    Player::PlayerController* p = Player::PlayerController::Instance.get();
    return p ? p->gun.get() : nullptr;
}
// Common path of the three burn actions, which differ only in how they work out the damage.
void Burn(engine::GameObject* target, int32_t damage) {
    if (BurnSystem* b = BurnSystem::SharedInstance.get()) b->Burn(target, damage);
}
}  // namespace

void ApplyBurnAction::Activate(engine::GameObject* target) { Burn(target, burnDamage); }

void ApplyBurnEqualToBulletDamageAction::Activate(engine::GameObject* target) {
    CurseSystem* c = CurseSystem::Instance.get();
    // The curse damage is read at the moment of activation, so earlier changes to the curse count.
    // A multiplier of 0.5 on a blow of 25 burns for floor(12.5) = 12.
    if (c) Burn(target, static_cast<int32_t>(std::floor(damageMultiplier * static_cast<float>(c->curseDamage()))));
}

void ApplyBurnEqualToCurseDamageAction::Activate(engine::GameObject* target) {
    // Without a player or a gun there is no damage to take a share of, so no burn is applied.
    if (Player::Gun* g = PlayerGun()) Burn(target, static_cast<int32_t>(std::floor(g->damage() * damageMultiplier)));
}

void ApplyCurse::Activate(engine::GameObject* target) {
    if (CurseSystem* c = CurseSystem::Instance.get()) c->Curse(target);
}

void ApplyFreezeAction::Activate(engine::GameObject* target) {
    if (FreezeSystem* f = FreezeSystem::SharedInstance.get()) f->Freeze(target);
}

void ApplyThunderAction::Activate(engine::GameObject* target) {
    // The generator is looked up on first use and kept; an empty reference is looked up again at
    // the next activation.
    if (!TG) TG = ThunderGenerator::SharedInstance;
    if (TG && target) TG->GenerateAt(target, damage);
}

void ThunderNearCursorAction::Activate(engine::GameObject*) {
    Player::PlayerController* p = Player::PlayerController::Instance.get();
    ThunderGenerator* g = ThunderGenerator::SharedInstance.get();
    if (!p || !p->SC || !g) return;
    const engine::Vector3 at = p->SC->WorldPoint();
    // The closest enemy is measured from the cursor's world point, not from the player, and the
    // bolt strikes that enemy rather than the cursor. With no enemy found nothing happens.
    if (engine::GameObject* enemy = EnemyFinder::GetClosestEnemy({at.x, at.y})) g->GenerateAt(enemy, baseDamage);
}

void ShatterFrozenAction::Activate(engine::GameObject* target) {
    ObjectPooler* op = ObjectPooler::SharedInstance.get();
    if (!op || !shatterPrefab || !target) return;
    // The pool is keyed by the prefab's name and must know it before GetPooledObject can be asked
    // for that name below. This runs on each activation, even when the target turns out not to be
    // frozen.
    op->AddObject(shatterPrefab->name, shatterPrefab.get(), 25, true);
    Health* h = target->GetComponent<Health>();
    FreezeSystem* f = FreezeSystem::SharedInstance.get();
    // Only a target that is still frozen at this moment shatters, so a freeze has to be applied
    // before this action, not after it.
    if (!h || !f || !f->IsFrozen(target)) return;
    engine::GameObject* burst = op->GetPooledObject(shatterPrefab->name);
    if (!burst) return;
    // Position and damage are set before SetActive, so the burst is in place with its own damage
    // when it wakes. A pooled object may still carry the values of an earlier burst.
    burst->transform()->SetPosition(h->transform()->position());
    // The damage follows the shattered target's max HP, not what it has left: 0.25 of 90 gives 22.
    // A prefab without Harmful still appears, with no damage set here.
    if (auto* harm = burst->GetComponent<Harmful>())
        harm->damageAmount = static_cast<int32_t>(std::floor(shatterPercentDamage * static_cast<float>(h->maxHP())));
    burst->SetActive(true);
    if (soundFX) soundFX->Play();
}

void ModBurnDurationAction::Activate(engine::GameObject*) {
    // Each activation adds another bonus to the shared multiplier, so a perk that fires repeatedly
    // keeps stacking it.
    if (BurnSystem* b = BurnSystem::SharedInstance.get()) b->burnDurationMultiplier.AddMultiplierBonus(burnDurationMulti);
}

void ModFreezeDurationAction::Activate(engine::GameObject*) {
    if (FreezeSystem* f = FreezeSystem::SharedInstance.get()) f->durationMod.AddMultiplierBonus(freezeDurationMutli);
}

void ModCurseDamageAction::Activate(engine::GameObject*) {
    // A plain sum on the multiplier: two activations of 0.5 raise it by 1 in total, whatever it
    // was before. A negative value lowers it.
    if (CurseSystem* c = CurseSystem::Instance.get()) c->curseDamageMultiplier += damageMultiMod;
}

void ModCurseDurationAction::Activate(engine::GameObject*) {
    // Adds a flat amount to the duration rather than scaling it, so the effect is the same however
    // long the curse already lasts.
    if (CurseSystem* c = CurseSystem::Instance.get()) c->duration += static_cast<float>(durationMod);
}

void ModThunderAreaAction::Activate(engine::GameObject*) {
    // Summed like the curse multiplier: from 1, two activations of 0.25 lead to 1.5, not to
    // 1.5625.
    if (ThunderGenerator* g = ThunderGenerator::SharedInstance.get()) g->sizeMultiplier += thunderAOEMod;
}

}  // namespace kelvane::PerkSystem::Actions
