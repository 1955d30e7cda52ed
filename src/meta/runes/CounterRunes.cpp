/*
 * Implements runes that react to battle events: shots, burns and freezes, kills, pickups and level
 * gains. Init subscribes a handler, which advances a counter or refills a timer and, when due,
 * changes a player stat, flips a player flag or places a heart from the object pool. Timed effects
 * end in a coroutine after a wait, or in Update for the momentum rune. A temporary stat bonus is
 * taken back by adding its negative, so the amounts used for on and off have to match.
 */
#include "meta/runes/CounterRunes.h"

#include "combat/Health.h"
#include "combat/elements/BurnSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "combat/pools/ObjectPooler.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "meta/runes/StatRunes.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "player/PlayerFlasher.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "stats/StatsHolder.h"
#include "upgrades/XPPickup.h"

namespace kelvane::RuneSystem {

using engine::FieldRange;

// shotsPerBuff starts at 2 because OnShot switches the buff on at shotsPerBuff - 1. With 1 that
// would be a count of 0, which the counter never shows after its increment.
ENGINE_TYPE_NAMED("RuneSystem.CadenceRune", CadenceRune, Rune) {
    t.Field("bonusStatsPerLevel", &CadenceRune::bonusStatsPerLevel, FieldRange::AtLeast(0))
        .Field("shotsPerBuff", &CadenceRune::shotsPerBuff, FieldRange::AtLeast(2));
}
ENGINE_TYPE_NAMED("RuneSystem.InflictCountingRune", InflictCountingRune, Rune) {
    t.Field("secondsPerLevel", &InflictCountingRune::secondsPerLevel, FieldRange::AtLeast(0))
        .Field("cooldown", &InflictCountingRune::cooldown, FieldRange::AtLeast(0))
        .Field("inflictsToActivate", &InflictCountingRune::inflictsToActivate, FieldRange::AtLeast(1));
}
ENGINE_TYPE_NAMED("RuneSystem.ElementalBarrageRune", ElementalBarrageRune, InflictCountingRune) {
    t.Field("bonusStatMulti", &ElementalBarrageRune::bonusStatMulti, FieldRange::AtLeast(0));
}
ENGINE_TYPE_NAMED("RuneSystem.ElementalShieldRune", ElementalShieldRune, InflictCountingRune) {
    t.Field("soundFX", &ElementalShieldRune::soundFX);
}
ENGINE_TYPE_NAMED("RuneSystem.EtherealRune", EtherealRune, Rune) {
    t.Field("durationPerLevel", &EtherealRune::durationPerLevel, FieldRange::AtLeast(0))
        .Field("killsToActivate", &EtherealRune::killsToActivate, FieldRange::AtLeast(1));
}
ENGINE_TYPE_NAMED("RuneSystem.MomentumRune", MomentumRune, Rune) {
    t.Field("moveSpeedBoostPerLevel", &MomentumRune::moveSpeedBoostPerLevel, FieldRange::AtLeast(0))
        .Field("duration", &MomentumRune::duration, FieldRange::AtLeast(0));
}
ENGINE_TYPE_NAMED("RuneSystem.DropHPOnKillRune", DropHPOnKillRune, Rune) {
    t.Field("hpPrefab", &DropHPOnKillRune::hpPrefab)
        .Field("baseKillThreshold", &DropHPOnKillRune::baseKillThreshold, FieldRange::AtLeast(1))
        .Field("thresholdReductionPerLevel", &DropHPOnKillRune::thresholdReductionPerLevel, FieldRange::AtLeast(0));
}
ENGINE_TYPE_NAMED("RuneSystem.GrowthRune", GrowthRune, Rune) {
    t.Field("xpMultiplierPerLevel", &GrowthRune::xpMultiplierPerLevel, FieldRange::AtLeast(0))
        .Field("levelPerHPDrop", &GrowthRune::levelPerHPDrop, FieldRange::AtLeast(1))
        .Field("hpPrefab", &GrowthRune::hpPrefab);
}

// ---- shared helpers ----

void RegisterPool(engine::GameObject* prefab, int32_t amount) {
    // The prefab's name is the pool key, and PlaceFromPool asks by the same name, so a prefab has
    // to be registered here before hearts can be drawn from it.
    if (ObjectPooler* pool = ObjectPooler::SharedInstance.get(); pool && prefab) pool->AddObject(prefab->name, prefab, amount, true);
}

engine::GameObject* PlaceFromPool(engine::GameObject* prefab, engine::Vector3 position) {
    ObjectPooler* pool = ObjectPooler::SharedInstance.get();
    engine::GameObject* go = pool && prefab ? pool->GetPooledObject(prefab->name) : nullptr;
    if (!go) return nullptr;
    // Moved before it is activated, so whatever runs on activation already sees the new position.
    go->transform()->SetPosition(position);
    go->SetActive(true);
    return go;
}

// Matches any tag containing the word, so "EnemyBoss" would count as well as "Enemy".
bool IsEnemy(const engine::GameObject* go) { return go && go->tag.find("Enemy") != std::string::npos; }

// Gives null when the sender is not a component; IsEnemy accepts null, so the death handlers can
// pass the result straight on.
engine::GameObject* DeadObject(engine::Object* sender) {
    auto* c = dynamic_cast<engine::Component*>(sender);
    return c ? c->gameObject() : nullptr;
}

namespace {
// Null without a player or without stats; the callers then leave the stats alone.
StatsHolder* StatsOf(const Rune& r) { return r.player ? r.player->stats.get() : nullptr; }
}  // namespace

// ---- cadence ----

void CadenceRune::Init() {
    _counter = 0;
    if (Player::Gun* g = player ? player->gun.get() : nullptr) _shots = g->OnShoot.Subscribe(this, &CadenceRune::OnShot);
}

// With shotsPerBuff 4, the third OnShoot switches the buff on, and the fourth switches it off and
// restarts the count.
void CadenceRune::OnShot() {
    _counter += 1;
    if (_counter == shotsPerBuff - 1) {
        SetBuff(true);
    } else if (_counter >= shotsPerBuff) {
        _counter = 0;
        SetBuff(false);
    }
}

void CadenceRune::SetBuff(bool on) {
    StatsHolder* stats = StatsOf(*this);
    // Repeated calls with the same state stop here, so each bonus is added once and removed once.
    if (!stats || on == _active) return;
    // At 0.1 per level and level 3, size and damage get 0.3 when switching on and -0.3 when
    // switching off.
    const float sign = on ? 1.0f : -1.0f;
    (*stats)[StatType::Piercing].AddFlatBonus(on ? 99 : -99);
    (*stats)[StatType::ProjectileSize].AddMultiplierBonus(sign * bonusStatsPerLevel * static_cast<float>(level));
    (*stats)[StatType::BulletDamage].AddMultiplierBonus(sign * bonusStatsPerLevel * static_cast<float>(level));
    _active = on;
}

// ---- burn and freeze counting ----

void InflictCountingRune::Init() {
    inflictCounter = 0;
    disableInflictGain = false;
    // Drops subscriptions from an earlier Init, which would otherwise count each inflict twice.
    _inflicts.Clear();
    _inflicts += Observe(this, &InflictCountingRune::OnInflict, BurnSystem::InflictBurnEvent);
    _inflicts += Observe(this, &InflictCountingRune::OnInflict, FreezeSystem::InflictFreezeEvent);
}

// Burns and freezes share one counter: with inflictsToActivate 10, six burns and four freezes set
// off the bonus. Inflicts that arrive during the bonus or its cooldown are dropped, not saved up.
void InflictCountingRune::OnInflict(engine::Object*, NotificationArg) {
    if (disableInflictGain) return;
    if (++inflictCounter < inflictsToActivate) return;
    inflictCounter = 0;
    // Every Bonus override has to clear this flag at its end, or the rune stops counting for good.
    disableInflictGain = true;
    StartCoroutine(Bonus());
}

engine::Routine ElementalBarrageRune::Bonus() {
    // Looked up once and reused after the wait, so the bonus is taken back from the same StatMod
    // that received it.
    StatMod* fireRate = StatsOf(*this) ? &(*StatsOf(*this))[StatType::FireRate] : nullptr;
    if (fireRate) {
        // Added twice here and removed twice after the wait; a change to one pair needs the same
        // change to the other.
        fireRate->AddMultiplierBonus(bonusStatMulti);
        fireRate->AddMultiplierBonus(bonusStatMulti);
    }
    // With secondsPerLevel 2 at level 3 the bonus lasts 6 seconds. The cooldown starts only after
    // that, and counting resumes once both have passed.
    co_await engine::WaitForSeconds(secondsPerLevel * static_cast<float>(level));
    if (fireRate) {
        fireRate->AddMultiplierBonus(-bonusStatMulti);
        fireRate->AddMultiplierBonus(-bonusStatMulti);
    }
    co_await engine::WaitForSeconds(cooldown);
    disableInflictGain = false;
}

engine::Routine ElementalShieldRune::Bonus() {
    Player::PlayerHealth* health = HealthOf(player.get());
    // The flasher is searched for on the first activation and kept for later ones.
    if (!playerFlasher && player) playerFlasher = player->GetComponentInChildren<Player::PlayerFlasher>();
    // Paired with the UnFlip after the wait; both depend on the same health pointer, so one does
    // not happen without the other.
    if (health) health->isInvincible.Flip();
    if (Player::PlayerFlasher* f = playerFlasher.get()) f->Flash();
    if (soundFX) soundFX->Play();
    co_await engine::WaitForSeconds(secondsPerLevel * static_cast<float>(level));
    if (health) health->isInvincible.UnFlip();
    if (Player::PlayerFlasher* f = playerFlasher.get()) f->StopFlash();
    co_await engine::WaitForSeconds(cooldown);
    disableInflictGain = false;
}

// ---- ethereal ----

void EtherealRune::Init() {
    _isActive = false;
    _counter = 0;
    _deaths = Observe(this, &EtherealRune::OnDeath, Health::DeathEvent);
}

void EtherealRune::OnDeath(engine::Object* sender, NotificationArg) {
    // Kills made while the effect runs are not counted, so the next activation needs the full
    // killsToActivate after it ends.
    if (_isActive || !IsEnemy(DeadObject(sender))) return;
    if (++_counter < killsToActivate) return;
    _counter = 0;
    StartCoroutine(Ethereal());
}

engine::Routine EtherealRune::Ethereal() {
    _isActive = true;
    Player::Ammo* ammo = player ? player->ammo.get() : nullptr;
    if (ammo) {
        ammo->infiniteAmmo.Flip();
        // Records that the flip was really made, so the end of the effect undoes it only in that
        // case.
        _holding = true;
    }
    co_await engine::WaitForSeconds(durationPerLevel * static_cast<float>(level));
    _isActive = false;
    if (ammo && _holding) ammo->infiniteAmmo.UnFlip();
    _holding = false;
}

void EtherealRune::OnDestroy() { _deaths.Reset(); }

// ---- momentum ----

void MomentumRune::Init() {
    _timer = 0;
    _pickups = Observe(this, &MomentumRune::OnPickup, Pickups::XPPickup::XPPickupEvent);
}

void MomentumRune::OnPickup(engine::Object*, NotificationArg) {
    // Tested before the timer is refilled: only a pickup with no boost running switches it on.
    // Later ones just restart the time, so with duration 3 a second pickup after 2 seconds ends
    // the boost at 5, not 6.
    if (_timer <= 0) SetBoost(true);
    _timer = duration;
}

void MomentumRune::Update() {
    if (_timer <= 0) return;
    _timer -= engine::Time::deltaTime;
    // Passes only in the frame where the timer runs out, so the boost is removed once; later
    // frames leave at the first test.
    if (_timer > 0) return;
    _timer = 0;
    SetBoost(false);
}

void MomentumRune::SetBoost(bool on) {
    StatsHolder* stats = StatsOf(*this);
    // Keeps the speed bonus from stacking, and from being removed when it was never added.
    if (!stats || on == _boosted) return;
    (*stats)[StatType::MoveSpeed].AddMultiplierBonus((on ? 1.0f : -1.0f) * moveSpeedBoostPerLevel * static_cast<float>(level));
    _boosted = on;
}

void MomentumRune::OnDestroy() { _pickups.Reset(); }

// ---- hearts from kills and levels ----

void DropHPOnKillRune::Init() {
    _counter = 0;
    RegisterPool(hpPrefab.get(), 100);
    _deaths = Observe(this, &DropHPOnKillRune::OnDeath, Health::DeathEvent);
}

void DropHPOnKillRune::OnDeath(engine::Object* sender, NotificationArg) {
    engine::GameObject* dead = DeadObject(sender);
    if (!IsEnemy(dead)) return;
    if (++_counter < killThreshold()) return;
    PlaceFromPool(hpPrefab.get(), dead->transform()->position());
    // The count restarts even when PlaceFromPool had no heart to give.
    _counter = 0;
}

void GrowthRune::Init() {
    RegisterPool(hpPrefab.get(), 100);
    Player::PlayerXP* xp = player ? player->GetComponent<Player::PlayerXP>() : nullptr;
    if (!xp) return;
    // Unlike the timed bonuses this one is never taken back here, so Init should run once per
    // copy; a second call would add it again.
    xp->xpMultiplier.AddMultiplierBonus(xpMultiplierPerLevel * static_cast<float>(level));
    _levels = xp->OnLevelChanged.Subscribe(this, &GrowthRune::OnLevel);
}

void GrowthRune::OnLevel(int newLevel) {
    // With levelPerHPDrop 5, hearts come at levels 5, 10, 15 and so on. The first test keeps the
    // remainder from dividing by zero.
    if (levelPerHPDrop > 0 && newLevel % levelPerHPDrop == 0) StartCoroutine(DropHeart());
}

engine::Routine GrowthRune::DropHeart() {
    co_await engine::WaitForSeconds(0.1f);
    // The position is read after the wait, so the heart appears where the rune, a child of the
    // player, is by then.
    PlaceFromPool(hpPrefab.get(), transform()->position());
}

}  // namespace kelvane::RuneSystem
