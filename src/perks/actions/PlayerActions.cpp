/*
 * Perk actions that change the player's stats, health, ammo and experience, or start effects on
 * the player. ModStatAction works on the activation's target; the others ignore it. Those without
 * an Init look the player up again at each activation through the Live helpers, which pass null
 * down the chain, so without a player nothing happens. The single-shot, invincible and knockback
 * actions use the player stored by Init, so Init has to run before Activate can have an effect.
 */
#include "perks/actions/PlayerActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "stats/StatsHolder.h"

namespace kelvane::PerkSystem::Actions {

ENGINE_TYPE(ModStatAction, Action) { t.Field("statChanges", &ModStatAction::statChanges); }
ENGINE_TYPE(SingleShotModStatAction, Action) { t.Field("statChanges", &SingleShotModStatAction::statChanges); }
ENGINE_TYPE(HealPlayerAction, Action) { t.Field("healAmount", &HealPlayerAction::healAmount); }
ENGINE_TYPE(RefillAmmoAction, Action) { t.Field("refillAmount", &RefillAmmoAction::refillAmount); }
ENGINE_TYPE(IncreaseSoulHeartMaxAction, Action) { t.Field("shpIncrease", &IncreaseSoulHeartMaxAction::shpIncrease); }
ENGINE_TYPE(SHPToMHPAction, Action) {}
ENGINE_TYPE(AddToXPMultiplierAction, Action) { t.Field("xpMultiplier", &AddToXPMultiplierAction::xpMultiplier); }
ENGINE_TYPE(DoubleBaseNumProjectilesAction, Action) {}
ENGINE_TYPE(TripleBaseAmmoAction, Action) {}
ENGINE_TYPE(InvincibleAction, Action) { t.Field("duration", &InvincibleAction::duration, engine::FieldRange::AtLeast(0)); }
ENGINE_TYPE(KnockbackEnemiesAction, Action) {}
ENGINE_TYPE(ExplosionImmunityAction, Action) {}
ENGINE_TYPE(KillPlayerAction, Action) {}

namespace {
Player::PlayerController* LivePlayer() { return Player::PlayerController::Instance.get(); }

// playerHealth refers to a scene object, not to the component, so the component is fetched from
// that object in a second step. Null means that the player, the object or the component is
// missing.
Player::PlayerHealth* LiveHealth() {
    Player::PlayerController* p = LivePlayer();
    engine::GameObject* holder = p ? p->playerHealth.get() : nullptr;
    return holder ? holder->GetComponent<Player::PlayerHealth>() : nullptr;
}

StatsHolder* LiveStats() {
    Player::PlayerController* p = LivePlayer();
    return p ? p->stats.get() : nullptr;
}

const Player::GunData* LiveGunData() {
    Player::PlayerController* p = LivePlayer();
    Player::Gun* gun = p ? p->gun.get() : nullptr;
    return gun ? gun->gunData : nullptr;
}
}  // namespace

void ModStatAction::Activate(engine::GameObject* target) {
    StatsHolder* stats = target ? target->GetComponentInChildren<StatsHolder>(true) : nullptr;
    if (!stats) {
        engine::Log::Warning("Cannot apply stat mods. No stats holder on target game object.");
        return;
    }
    // Every activation applies the whole list again, and the action keeps no record by which it
    // could withdraw the changes later.
    for (const StatChange& c : statChanges) c.Apply(*stats);
}

void SingleShotModStatAction::Init() {
    player = LivePlayer();
    myGun = player ? player->gun.get() : nullptr;
    // Clears the flag without withdrawing anything, so Init belongs before the first activation
    // and not between Activate and the next shot.
    _isActive = false;
}

void SingleShotModStatAction::Activate(engine::GameObject*) {
    // Keeps one application for one withdrawal. If two activations both applied the changes, the
    // single DeActivate at the next shot would leave one set on the stats.
    if (_isActive) return;
    StatsHolder* stats = player ? player->stats.get() : nullptr;
    if (!stats) {
        engine::Log::Warning("Cannot apply stat mods. No stats holder on target game object.");
        return;
    }
    for (const StatChange& c : statChanges) c.Apply(*stats);
    // The gun's shot event calls DeActivate, which ends the bonus. The subscription is a member,
    // so it is also dropped when the action is destroyed.
    if (Player::Gun* gun = myGun.get()) _nextShot = gun->OnShoot.Subscribe(this, &SingleShotModStatAction::DeActivate);
    _isActive = true;
}

void SingleShotModStatAction::DeActivate() {
    // Makes a call without a preceding Activate harmless; otherwise it would withdraw changes that
    // were not applied.
    if (!_isActive) return;
    // If the player or its stats are gone there is nothing to withdraw from, but the subscription
    // and the flag below are still cleared so that the action can be activated again.
    if (StatsHolder* stats = player ? player->stats.get() : nullptr)
        for (const StatChange& c : statChanges) c.Withdraw(*stats);
    _nextShot.Reset();
    _isActive = false;
}

void HealPlayerAction::Activate(engine::GameObject*) {
    if (Player::PlayerHealth* h = LiveHealth()) h->Heal(healAmount);
}

void RefillAmmoAction::Activate(engine::GameObject*) {
    Player::PlayerController* p = LivePlayer();
    if (Player::Ammo* ammo = p ? p->ammo.get() : nullptr) ammo->GainAmmo(refillAmount);
}

void IncreaseSoulHeartMaxAction::Activate(engine::GameObject*) {
    // Only the maximum changes here; the soul hearts the player has now stay as they are.
    if (Player::PlayerHealth* h = LiveHealth()) h->maxSHP += shpIncrease;
}

void SHPToMHPAction::Activate(engine::GameObject*) {
    Player::PlayerHealth* h = LiveHealth();
    StatsHolder* stats = LiveStats();
    // With no soul heart to spend, nothing is traded. With 3, the count drops to 2 and MaxHP gains
    // a flat bonus of 1.
    if (!h || h->shp() < 1) return;
    h->SetSHP(h->shp() - 1);
    if (stats) (*stats)[StatType::MaxHP].AddFlatBonus(1);
}

void AddToXPMultiplierAction::Activate(engine::GameObject*) {
    Player::PlayerController* p = LivePlayer();
    Player::PlayerXP* xp = p ? p->gameObject()->GetComponentInChildren<Player::PlayerXP>(true) : nullptr;
    if (xp) xp->xpMultiplier.AddMultiplierBonus(xpMultiplier);
}

void DoubleBaseNumProjectilesAction::Activate(engine::GameObject*) {
    const Player::GunData* data = LiveGunData();
    StatsHolder* stats = LiveStats();
    // The bonus comes from the gun's data, not from the current stat total. A base of 2 adds 2,
    // and a second activation adds 2 more instead of doubling again.
    if (data && stats) (*stats)[StatType::Projectiles].AddFlatBonus(data->numOfProjectiles);
}

void TripleBaseAmmoAction::Activate(engine::GameObject*) {
    const Player::GunData* data = LiveGunData();
    StatsHolder* stats = LiveStats();
    // The base itself already counts once, so adding it twice triples it: a base of 6 gets a bonus
    // of 12 and comes to 18.
    if (data && stats) (*stats)[StatType::MaxAmmo].AddFlatBonus(2 * data->maxAmmo);
}

void InvincibleAction::Init() { player = LivePlayer(); }

namespace {
// Holds one invincibility flip; handing it back on destruction means a routine stopped
// mid-wait (the player deactivated) cannot leave the player invincible.
struct InvincibleHold {
    // Held as a reference and read again in the destructor, because the health component may be
    // gone by the time the wait ends.
    engine::Ref<Player::PlayerHealth> health;
    // Needs a non-null pointer; InvincibleAction::Activate checks for that before it starts the
    // routine.
    explicit InvincibleHold(Player::PlayerHealth* h) : health(h) { h->isInvincible.Flip(); }
    // Copying is forbidden because each copy would undo the same flip once more on its
    // destruction.
    InvincibleHold(const InvincibleHold&) = delete;
    InvincibleHold& operator=(const InvincibleHold&) = delete;
    ~InvincibleHold() {
        if (Player::PlayerHealth* h = health.get()) h->isInvincible.UnFlip();
    }
};

engine::Routine HoldInvincible(Player::PlayerHealth* health, float duration) {
    // The hold is a local of the coroutine, so it lives across the wait and is released when the
    // routine finishes or its frame is destroyed. Each activation has its own hold, so two
    // activations make two flips and two matching unflips.
    InvincibleHold hold(health);
    co_await engine::WaitForSeconds(duration);
}
}  // namespace

void InvincibleAction::Activate(engine::GameObject*) {
    Player::PlayerController* p = player.get();
    engine::GameObject* holder = p ? p->playerHealth.get() : nullptr;
    Player::PlayerHealth* h = holder ? holder->GetComponent<Player::PlayerHealth>() : nullptr;
    if (!h) return;
    // The routine runs on the player and receives its values as arguments. It touches no member of
    // this action, so it does not need the action to outlive the wait.
    p->StartCoroutine(HoldInvincible(h, duration));
}

void KnockbackEnemiesAction::Init() { player = LivePlayer(); }

void KnockbackEnemiesAction::Activate(engine::GameObject*) {
    if (Player::PlayerController* p = player.get()) p->KnockbackNearby();
}

void ExplosionImmunityAction::Activate(engine::GameObject*) {
    // Nothing in this action puts the entry back, so the immunity has no time limit of its own.
    if (Player::PlayerHealth* h = LiveHealth()) h->RemoveVulnerability("HarmfulToPlayer");
}

void KillPlayerAction::Activate(engine::GameObject*) {
    if (Player::PlayerHealth* h = LiveHealth()) h->AutoKill();
}

}  // namespace kelvane::PerkSystem::Actions
