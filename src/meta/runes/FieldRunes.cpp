/*
 * Gives runes their effects in a fight: each is wired up in Init or Start, and most are then
 * driven by notifications, collisions, per-frame updates or coroutines. Handlers read level when
 * they run, while attached copies, the sight bonus and the soul-heart room are worked out once at
 * setup. Spawned objects come from pools, which have to be registered before PlaceFromPool is
 * called with the same template. Coroutines read their references after waiting, because the
 * objects may have gone in the meantime.
 */
#include "meta/runes/FieldRunes.h"

#include <cmath>

#include "combat/DamageBoostInRange.h"
#include "combat/Harmful.h"
#include "combat/Projectile.h"
#include "combat/Health.h"
#include "combat/elements/BurnSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/audio/SoundEffectSO.h"
#include "meta/runes/CounterRunes.h"
#include "meta/runes/StatRunes.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "player/PreventDamage.h"
#include "powerups/PlayerPerks.h"
#include "powerups/Powerup.h"
#include "powerups/PowerupGenerator.h"
#include "stats/StatsHolder.h"

namespace kelvane::RuneSystem {

using engine::FieldRange;

ENGINE_TYPE_NAMED("RuneSystem.BurnFreezeOnHitRune", BurnFreezeOnHitRune, Rune) {
    // The range bounds the share per level, not the product with level: 0.3 at level 4 gives a
    // chance of 1.2.
    t.Field("chancePerLevel", &BurnFreezeOnHitRune::chancePerLevel, FieldRange::Between(0, 1))
        .Field("burnDamge", &BurnFreezeOnHitRune::burnDamge, FieldRange::AtLeast(0))
        .Field("freezeDuration", &BurnFreezeOnHitRune::freezeDuration, FieldRange::AtLeast(0));
}
ENGINE_TYPE_NAMED("RuneSystem.SpreadStatusRune", SpreadStatusRune, Rune) {
    t.Field("spreadChancePerLevel", &SpreadStatusRune::spreadChancePerLevel, FieldRange::Between(0, 1))
        .Field("burnSpreadPrefab", &SpreadStatusRune::burnSpreadPrefab)
        .Field("freezeSpreadPrefab", &SpreadStatusRune::freezeSpreadPrefab);
}
ENGINE_TYPE_NAMED("RuneSystem.AttachObjectRune", AttachObjectRune, Rune) {
    // The limits apply to each number separately, so the total can exceed 32: 32 and 6 at level 5
    // make 62 copies.
    t.Field("prefab", &AttachObjectRune::prefab)
        .Field("amountToAttach", &AttachObjectRune::amountToAttach, FieldRange::Between(0, 32))
        .Field("amountPerLevel", &AttachObjectRune::amountPerLevel, FieldRange::Between(0, 6))
        .Field("posOffset", &AttachObjectRune::posOffset)
        .Field("spreadAround", &AttachObjectRune::spreadAround);
}
ENGINE_TYPE_NAMED("RuneSystem.AttachDamageBoostToVisionRune", AttachDamageBoostToVisionRune, Rune) {
    t.Field("damageBoostPrefab", &AttachDamageBoostToVisionRune::damageBoostPrefab)
        .Field("damageBoostPerLevel", &AttachDamageBoostToVisionRune::damageBoostPerLevel, FieldRange::AtLeast(0));
}
ENGINE_TYPE_NAMED("RuneSystem.ProjectileShieldRune", ProjectileShieldRune, Rune) {
    t.Field("baseCD", &ProjectileShieldRune::baseCD, FieldRange::AtLeast(0))
        .Field("cdrPerLevel", &ProjectileShieldRune::cdrPerLevel, FieldRange::AtLeast(0))
        .Field("sprite", &ProjectileShieldRune::sprite);
}
ENGINE_TYPE_NAMED("RuneSystem.SpawnerRune", SpawnerRune, Rune) {
    // The floor of 0.05 covers the base only. Reductions can still bring the result to zero or
    // below, as 8 - 0.5 * 16 does, and Update then spawns nothing.
    t.Field("spawnPrefab", &SpawnerRune::spawnPrefab)
        .Field("cooldownReductionPerLevel", &SpawnerRune::cooldownReductionPerLevel, FieldRange::AtLeast(0))
        .Field("baseCooldown", &SpawnerRune::baseCooldown, FieldRange::AtLeast(0.05))
        .Field("soundFX", &SpawnerRune::soundFX);
}
ENGINE_TYPE_NAMED("RuneSystem.ActivateGameObjOnLastAmmoRune", ActivateGameObjOnLastAmmoRune, Rune) {
    t.Field("percentBulletDamagePerLevel", &ActivateGameObjOnLastAmmoRune::percentBulletDamagePerLevel, FieldRange::AtLeast(0))
        .Field("harm", &ActivateGameObjOnLastAmmoRune::harm)
        .Field("delayAfterLastAmmo", &ActivateGameObjOnLastAmmoRune::delayAfterLastAmmo, FieldRange::AtLeast(0))
        .Field("soundFX", &ActivateGameObjOnLastAmmoRune::soundFX);
}
ENGINE_TYPE_NAMED("RuneSystem.BlessingRune", BlessingRune, Rune) {
    t.Field("holyShieldPowerup", &BlessingRune::holyShieldPowerup)
        .Field("cdrPerLevel", &BlessingRune::cdrPerLevel, FieldRange::AtLeast(0));
}
ENGINE_TYPE_NAMED("RuneSystem.SoulAttunedRune", SoulAttunedRune, Rune) {
    t.Field("shpMaxPerLevel", &SoulAttunedRune::shpMaxPerLevel, FieldRange::Between(0, 20));
}

// ---- statuses ----

void BurnFreezeOnHitRune::Init() { _impacts = Observe(this, &BurnFreezeOnHitRune::OnImpact, Projectile::ImpactEvent); }

void BurnFreezeOnHitRune::OnImpact(engine::Object*, NotificationArg argument) {
    engine::GameObject* target = argument.As<engine::GameObject>();
    if (!IsEnemy(target)) return;
    const float chance = chancePerLevel * static_cast<float>(level);
    // Each status has its own roll, so one hit can cause both, either or neither. At 0.02 per
    // level and level 3, each has a 6% chance.
    if (engine::Random::value() < chance)
        if (BurnSystem* burn = BurnSystem::SharedInstance.get()) burn->Burn(target, burnDamge);
    if (engine::Random::value() < chance)
        if (FreezeSystem* freeze = FreezeSystem::SharedInstance.get()) freeze->Freeze(target);
}

void SpreadStatusRune::Start() {
    // Both pools exist before the death subscription is made, so the first death handled can
    // already draw from them.
    RegisterPool(burnSpreadPrefab.get(), 100);
    RegisterPool(freezeSpreadPrefab.get(), 100);
    _deaths = Observe(this, &SpreadStatusRune::OnDeath, Health::DeathEvent);
}

void SpreadStatusRune::OnDeath(engine::Object* sender, NotificationArg) {
    engine::GameObject* dead = DeadObject(sender);
    // A single roll decides for both statuses: a dead enemy that was burning and frozen spreads
    // both or none. At 0.1 per level and level 2, about one death in five passes.
    if (!dead || engine::Random::value() > spreadChancePerLevel * static_cast<float>(level)) return;
    const engine::Vector3 at = dead->transform()->position();
    if (const BurnSystem* burn = BurnSystem::SharedInstance.get(); burn && burn->IsBurning(dead)) PlaceFromPool(burnSpreadPrefab.get(), at);
    if (const FreezeSystem* freeze = FreezeSystem::SharedInstance.get(); freeze && freeze->IsFrozen(dead))
        PlaceFromPool(freezeSpreadPrefab.get(), at);
}

// ---- objects on the player ----

void AttachObjectRune::Init() {
    if (!player || !prefab) return;
    const int32_t n = copies();
    // A count of zero or less places nothing.
    for (int32_t i = 0; i < n; ++i) {
        engine::GameObject* copy = engine::Instantiate(prefab.get(), player->transform());
        engine::Vector3 at = posOffset;
        // Copy 0 stays at posOffset and the others are that offset rotated about the player's z
        // axis. With 4 copies and an offset of (1, 0), they land at (1, 0), (0, 1), (-1, 0) and
        // (0, -1). An offset with x and y both zero leaves them all at the centre.
        if (spreadAround && i > 0) {
            const float turn = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            at = {posOffset.x * std::cos(turn) - posOffset.y * std::sin(turn), posOffset.x * std::sin(turn) + posOffset.y * std::cos(turn), posOffset.z};
        }
        copy->transform()->SetLocalPosition(at);
    }
}

void AttachDamageBoostToVisionRune::Init() {
    engine::GameObject* vision = engine::GameObject::FindWithTag("PlayerVision");
    if (!vision || !damageBoostPrefab) return;
    engine::GameObject* copy = engine::Instantiate(damageBoostPrefab.get(), vision->transform());
    // A local scale of 1 at the local origin makes the copy take its size and place from the
    // vision object it hangs on, whatever the template had.
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->SetActive(true);
    if (DamageBoostInRange* boost = copy->GetComponent<DamageBoostInRange>())
        boost->damageBoost = damageBoostPerLevel * static_cast<float>(level);
}

void ProjectileShieldRune::Init() {
    shieldCollider = GetComponent<engine::Collider2D>();
    _down = false;
}

void ProjectileShieldRune::OnCollisionEnter2D(const engine::Collision2D&) { TakeHit(); }

void ProjectileShieldRune::TakeHit() {
    // Hits during the recharge are ignored, so only one Recharge runs at a time and a later hit
    // can't prolong it.
    if (_down) return;
    _down = true;
    StartCoroutine(Recharge());
}

engine::Routine ProjectileShieldRune::Recharge() {
    // Sprite and collider go off together and come back together, so what is seen matches what
    // blocks. With a base of 10 and 1 per level, level 3 waits 7 seconds.
    if (engine::SpriteRenderer* s = sprite.get()) s->SetEnabled(false);
    if (engine::Collider2D* c = shieldCollider.get()) c->SetEnabled(false);
    co_await engine::WaitForSeconds(rechargeTime());
    if (engine::SpriteRenderer* s = sprite.get()) s->SetEnabled(true);
    if (engine::Collider2D* c = shieldCollider.get()) c->SetEnabled(true);
    _down = false;
}

float SpawnerRune::cooldown() const {
    // The rune's own reduction comes first and the summon attack speed acts on what is left: 8 -
    // 0.5 * 4 gives 6 seconds at level 4, which ModifyInverse then adjusts. Without a stats holder
    // the 6 stands.
    const float base = baseCooldown - cooldownReductionPerLevel * static_cast<float>(level);
    const StatsHolder* stats = player ? player->stats.get() : nullptr;
    return stats ? (*stats)[StatType::SummonAttackSpeed].ModifyInverse(base) : base;
}

void SpawnerRune::Init() {
    _timer = 0;
    RegisterPool(spawnPrefab.get(), 10);
}

void SpawnerRune::Update() {
    _timer += engine::Time::deltaTime;
    const float cd = cooldown();
    // A cooldown worn down to nothing would spawn every frame without end.
    if (cd <= 0 || _timer <= cd) return;
    // Subtracting the cooldown instead of zeroing the timer keeps the overshoot: with a cooldown
    // of 6, a timer at 6.02 carries 0.02 into the next round. At most one copy is spawned per
    // frame.
    _timer -= cd;
    if (PlaceFromPool(spawnPrefab.get(), transform()->position()) && soundFX) soundFX->Play();
}

// ---- the last round ----

void ActivateGameObjOnLastAmmoRune::Init() {
    // An ammo reference that is already set wins over the player's.
    if (!ammo && player) ammo = player->ammo;
    if (Player::Ammo* a = ammo.get()) _ammo = a->OnAmmoChanged.Subscribe(this, &ActivateGameObjOnLastAmmoRune::OnAmmoChanged);
}

void ActivateGameObjOnLastAmmoRune::OnAmmoChanged(int32_t amount) {
    if (amount == 0) StartCoroutine(Blow());
}

engine::Routine ActivateGameObjOnLastAmmoRune::Blow() {
    co_await engine::WaitForSeconds(delayAfterLastAmmo);
    // Read after the delay, since the harmful object may have been destroyed while waiting.
    Harmful* h = harm.get();
    if (!h) co_return;
    const Player::Gun* gun = player ? player->gun.get() : nullptr;
    const float damage = gun ? gun->damage() : 0.0f;
    // Fractions are dropped: 0.5 * 15 at level 1 is 7.5 and deals 7. Without a gun the damage is
    // 0, but the object is still switched on. The amount is written before activation so that
    // anything reacting to the activation sees the new value.
    h->damageAmount = static_cast<int32_t>(std::floor(percentBulletDamagePerLevel * damage * static_cast<float>(level)));
    h->gameObject()->SetActive(true);
    if (soundFX) soundFX->Play();
}

// ---- boons ----

void BlessingRune::Init() {
    powerupGenerator = PowerupSystem::PowerupGenerator::Instance;
    StartCoroutine(Bless());
}

engine::Routine BlessingRune::Bless() {
    co_await engine::WaitForSeconds(0.1f);
    if (!player || !holyShieldPowerup) co_return;
    // Equip comes before the PreventDamage lookup below, because a shield that the charm adds
    // can't be found any earlier. The cooldown cut stops at zero: 0.1 per level takes 0.3 off at
    // level 3.
    if (PowerupSystem::PlayerPerks* perks = player->playerPerks.get()) perks->Equip(holyShieldPowerup);
    if (PowerupSystem::PowerupGenerator* g = powerupGenerator.get()) g->RemoveFromPool(holyShieldPowerup);
    if (Player::PreventDamage* shield = player->GetComponentInChildren<Player::PreventDamage>())
        shield->cooldownTime = std::max(0.0f, shield->cooldownTime - cdrPerLevel * static_cast<float>(level));
}

void SoulAttunedRune::Init() {
    // Only the maximum grows, by 3 at level 3 with 1 per level; no soul hearts are filled in here.
    if (Player::PlayerHealth* h = HealthOf(player.get())) h->maxSHP += level * shpMaxPerLevel;
}

}  // namespace kelvane::RuneSystem
