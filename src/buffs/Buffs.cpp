/*
 * Turns game notifications into changes to shots, damage, dodging and ammunition while a buff is
 * attached. An ObservingBuff subscribes on attach to the event that Observed names and hands each
 * one to React, which edits the payload or the sending projectile in place. Damage buffs ask their
 * IDamageModifier for a new modifier at each hit and append it to the list the sender passed
 * along. Buffs that need time to pass run a routine on the player or its Ammo; such a routine uses
 * the buff's own members, so it must be stopped before the buff is gone.
 */
#include "buffs/Buffs.h"

#include <algorithm>

#include "combat/Health.h"
#include "combat/Projectile.h"
#include "combat/ProjectileRecipe.h"
#include "combat/elements/CurseSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "player/Ammo.h"
#include "player/DodgeRoller.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "stats/AddValueModifier.h"
#include "stats/BaseException.h"
#include "stats/Info.h"
#include "stats/MultValueModifier.h"
#include "stats/StatsHolder.h"

namespace kelvane::Buffs {

ENGINE_TYPE(ObservingBuff, Buff) {}
ENGINE_TYPE(DamageBuff, ObservingBuff) {
    t.Field("modAllDamageType", &DamageBuff::modAllDamageType)
        .Field("damageType", &DamageBuff::damageType)
        .Field("modifier", &DamageBuff::modifier)
        .Field("conditional", &DamageBuff::conditional);
}
ENGINE_TYPE(SummonDamageBuff, ObservingBuff) {
    t.Field("summonTypeID", &SummonDamageBuff::summonTypeID).Field("modifier", &SummonDamageBuff::modifier);
}
ENGINE_TYPE(ModDodgeByMoveSpeedBuff, ObservingBuff) {}
ENGINE_TYPE(HeadshotBuff, ObservingBuff) {
    t.Field("chance", &HeadshotBuff::chance, engine::FieldRange::Between(0, 1))
        .Field("damageMultplier", &HeadshotBuff::damageMultplier, engine::FieldRange::AtLeast(0))
        .Field("sizeMultiplier", &HeadshotBuff::sizeMultiplier, engine::FieldRange::AtLeast(0))
        .Field("speedMultiplier", &HeadshotBuff::speedMultiplier, engine::FieldRange::AtLeast(0));
}
ENGINE_TYPE(ProjectileBounceOnKillBuff, ObservingBuff) {}
ENGINE_TYPE(ProjectilePierceOnKillBuff, ObservingBuff) {}
ENGINE_TYPE(ProjectileDamageUpOnBounceBuff, ObservingBuff) {
    // Below -1 the factor 1 + damageUpPerBounce would turn negative.
    t.Field("damageUpPerBounce", &ProjectileDamageUpOnBounceBuff::damageUpPerBounce, engine::FieldRange::AtLeast(-1));
}
ENGINE_TYPE(AddBasePiercingToBounceBuff, ObservingBuff) {}
ENGINE_TYPE(RefundAmmoWhileStillBuff, ObservingBuff) {
    t.Field("chanceToRefund", &RefundAmmoWhileStillBuff::chanceToRefund, engine::FieldRange::Between(0, 1));
}
ENGINE_TYPE(RegenerateAmmoBuff, Buff) {
    // The lower bound keeps the interval above zero; at zero, Regenerate would give rounds on
    // every frame it is not paused.
    t.Field("timePerRegen", &RegenerateAmmoBuff::timePerRegen, engine::FieldRange::AtLeast(0.01))
        .Field("ammoPerRegen", &RegenerateAmmoBuff::ammoPerRegen, engine::FieldRange::AtLeast(0));
}
ENGINE_TYPE(TemporaryStatBuff, Buff) {
    t.Field("statChanges", &TemporaryStatBuff::statChanges)
        .Field("duration", &TemporaryStatBuff::duration, engine::FieldRange::AtLeast(0));
}
ENGINE_TYPE(AdditiveDamageMod, IDamageModifier) { t.Field("addDamage", &AdditiveDamageMod::addDamage); }
ENGINE_TYPE(AddHPToDamageMod, IDamageModifier) { t.Field("multiplier", &AddHPToDamageMod::multiplier); }
ENGINE_TYPE(MultiplierDamageMod, IDamageModifier) {
    t.Field("multiplier", &MultiplierDamageMod::multiplier, engine::FieldRange::AtLeast(0));
}
ENGINE_TYPE(MultiplyBaseProjToDamage, IDamageModifier) {
    t.Field("multiplier", &MultiplyBaseProjToDamage::multiplier, engine::FieldRange::AtLeast(0));
}
ENGINE_TYPE(MultiplySHPToDamage, IDamageModifier) {
    t.Field("multiplierPerSHP", &MultiplySHPToDamage::multiplierPerSHP, engine::FieldRange::AtLeast(0));
}
ENGINE_TYPE(MultiplyStatToDamage, IDamageModifier) { t.Field("statType", &MultiplyStatToDamage::statType); }
ENGINE_TYPE(AgainstCursedConditional, IBuffConditional) {}
ENGINE_TYPE(AgainstFrozenConditional, IBuffConditional) {}

namespace {
// Modifier lists arrive in two shapes: bare, or in an Info together with a string. Any other
// payload gives null, and the callers then do nothing.
ValueModifierList* ListOf(NotificationArg arg) {
    if (auto* list = arg.As<ValueModifierList>()) return list;
    if (auto* info = arg.As<Info<ValueModifierList*, std::string>>()) return info->arg0;
    return nullptr;
}

StatsHolder* StatsOf(Player::PlayerController* p) { return p ? p->stats.get() : nullptr; }

float ModifyStat(Player::PlayerController* p, StatType type, float base) {
    StatsHolder* s = StatsOf(p);
    return s ? (*s)[type].Modify(base) : base;
}

Player::PlayerHealth* HealthOf(Player::PlayerController* p) {
    engine::GameObject* holder = p ? p->playerHealth.get() : nullptr;
    return holder ? holder->GetComponent<Player::PlayerHealth>() : nullptr;
}

// The damage modifiers have no owner to ask, so they read the live player.
Player::PlayerController* Live() { return Player::PlayerController::Instance.get(); }
}  // namespace

// One subscription per attachment: a buff added twice reacts twice to each event, and each detach
// drops one.
void ObservingBuff::OnAttach() { _observing.push_back(Observe(this, &ObservingBuff::Receive, Observed())); }

void ObservingBuff::OnUnattach() {
    if (!_observing.empty()) _observing.pop_back();
}

// Read when OnAttach subscribes, so changing either field later does not move a subscription
// already made.
const std::string& DamageBuff::Observed() const {
    return modAllDamageType ? Health::TweakDamageEvent : Health::TweakTypeDamageEvent(damageType);
}

void DamageBuff::React(engine::Object* sender, NotificationArg arg) {
    auto* health = dynamic_cast<Health*>(sender);
    ValueModifierList* list = ListOf(arg);
    if (!health || !list || !modifier) return;
    // The sender is the Health being hit, so its object is the target the condition judges.
    if (conditional && !conditional->ConditionMet(health->gameObject())) return;
    if (auto mod = modifier->GetMod()) list->push_back(std::move(mod));
}

void SummonDamageBuff::React(engine::Object*, NotificationArg arg) {
    auto* info = arg.As<Info<ValueModifierList*, std::string>>();
    // The summon type comes only with the Info form, so a bare list is not accepted here.
    if (!info || !info->arg0 || !modifier || info->arg1 != summonTypeID) return;
    if (auto mod = modifier->GetMod()) info->arg0->push_back(std::move(mod));
}

const std::string& ModDodgeByMoveSpeedBuff::Observed() const { return Player::DodgeRoller::TweakDodgeNotification; }

void ModDodgeByMoveSpeedBuff::React(engine::Object*, NotificationArg arg) {
    // Modifying 1 gives the stat's effect as a plain factor: if move speed turns 1 into 1.2, the
    // modifier carries 1.2.
    if (ValueModifierList* list = ListOf(arg))
        list->push_back(std::make_unique<MultValueModifier>(0, ModifyStat(OwnerPlayer(), StatType::MoveSpeed, 1.0f)));
}

void HeadshotBuff::OnAttach() {
    // Set before subscribing, since Chance reads it from the first shot on.
    player = OwnerPlayer();
    ObservingBuff::OnAttach();
}

float HeadshotBuff::Chance() const {
    Player::PlayerController* p = player.get();
    return ModifyStat(p, StatType::MoveSpeed, ModifyStat(p, StatType::ProjectileSpeed, chance));
}

const std::string& HeadshotBuff::Observed() const { return Player::Gun::ShootEvent; }

void HeadshotBuff::React(engine::Object*, NotificationArg arg) {
    auto* recipe = arg.As<ProjectileRecipe>();
    if (!recipe) return;
    if (engine::Random::value() >= Chance()) return;
    recipe->damage *= damageMultplier;
    recipe->projectileSpeed *= speedMultiplier;
    recipe->size *= sizeMultiplier;
}

const std::string& ProjectileBounceOnKillBuff::Observed() const { return Projectile::KillEvent; }
void ProjectileBounceOnKillBuff::React(engine::Object* sender, NotificationArg) {
    if (auto* p = dynamic_cast<Projectile*>(sender)) ++p->bounce;
}

const std::string& ProjectilePierceOnKillBuff::Observed() const { return Projectile::KillEvent; }
void ProjectilePierceOnKillBuff::React(engine::Object* sender, NotificationArg) {
    if (auto* p = dynamic_cast<Projectile*>(sender)) ++p->piercing;
}

const std::string& ProjectileDamageUpOnBounceBuff::Observed() const { return Projectile::BounceEvent; }
void ProjectileDamageUpOnBounceBuff::React(engine::Object* sender, NotificationArg) {
    // Compounds on the current damage: with 0.5, 100 becomes 150 after one bounce and 225 after
    // two.
    if (auto* p = dynamic_cast<Projectile*>(sender)) p->SetDamage(p->damage() * (1.0f + damageUpPerBounce));
}

const std::string& AddBasePiercingToBounceBuff::Observed() const { return Projectile::TweakPierceBounce; }
void AddBasePiercingToBounceBuff::React(engine::Object* sender, NotificationArg) {
    if (auto* p = dynamic_cast<Projectile*>(sender)) {
        p->bounce += p->piercing;
        // Cleared so that a second notification cannot add the same pierces again: bounce 1 and
        // piercing 2 become 3 and 0.
        p->piercing = 0;
    }
}

void RefundAmmoWhileStillBuff::OnAttach() {
    ObservingBuff::OnAttach();
    // A repeated attach first ends the earlier routine, so only one Track writes the samples.
    StopTracking();
    Player::PlayerController* p = OwnerPlayer();
    if (!p) return;
    _tracker = p;
    // Both samples start equal, so the player counts as standing still until Track records a move.
    _thisFramePos = _lastFramePos = p->transform()->position();
    _routine = p->StartCoroutine(Track());
}

void RefundAmmoWhileStillBuff::OnUnattach() {
    ObservingBuff::OnUnattach();
    StopTracking();
}

RefundAmmoWhileStillBuff::~RefundAmmoWhileStillBuff() { StopTracking(); }

// The player runs Track, but Track reads and writes this buff, so both detaching and deletion come
// through here. Clearing the two fields makes a repeated call do nothing.
void RefundAmmoWhileStillBuff::StopTracking() {
    if (Player::PlayerController* p = _tracker.get(); p && _routine) p->StopCoroutine(_routine);
    _routine = 0;
    _tracker.Reset();
}

engine::Routine RefundAmmoWhileStillBuff::Track() {
    // Sampled once per frame: the player moves only in fixed steps, so a frame with no
    // step reads as standing still exactly when the last step moved nothing either.
    for (;;) {
        co_await engine::NextFrame();
        Player::PlayerController* p = _tracker.get();
        if (!p) co_return;
        _lastFramePos = _thisFramePos;
        _thisFramePos = p->transform()->position();
    }
}

// A squared limit of 1e-10 is a distance of 0.00001, which leaves room for rounding noise.
bool RefundAmmoWhileStillBuff::StoodStill() const { return (_thisFramePos - _lastFramePos).sqrMagnitude() < 1e-10f; }

const std::string& RefundAmmoWhileStillBuff::Observed() const { return Player::Ammo::ShouldConsumeAmmoCheck; }

void RefundAmmoWhileStillBuff::React(engine::Object*, NotificationArg arg) {
    auto* veto = arg.As<BaseException>();
    if (!veto || !StoodStill()) return;
    if (engine::Random::value() < chanceToRefund) veto->FlipToggle();
}

void RegenerateAmmoBuff::OnAttach() {
    // Ends the routine of an earlier attach while ammo still names the component it runs on.
    Stop();
    Player::PlayerController* p = OwnerPlayer();
    gun = p ? p->gun.get() : nullptr;
    ammo = p ? p->ammo.get() : nullptr;
    _timer = 0.0f;
    if (Player::Ammo* a = ammo.get()) _routine = a->StartCoroutine(Regenerate());
}

void RegenerateAmmoBuff::OnUnattach() { Stop(); }

RegenerateAmmoBuff::~RegenerateAmmoBuff() { Stop(); }

void RegenerateAmmoBuff::Stop() {
    if (Player::Ammo* a = ammo.get(); a && _routine) a->StopCoroutine(_routine);
    _routine = 0;
}

engine::Routine RegenerateAmmoBuff::Regenerate() {
    for (;;) {
        co_await engine::NextFrame();
        Player::Ammo* a = ammo.get();
        Player::Gun* g = gun.get();
        if (!a || !g) co_return;
        // Firing or an empty magazine pauses the timer without resetting it, so time already
        // gathered counts once regeneration resumes.
        if (g->isShooting || a->outOfAmmo()) continue;
        _timer += engine::Time::deltaTime;
        if (_timer > timePerRegen) {
            // Keeps the overshoot: with 0.5 per regen, a timer of 0.52 goes on from 0.02. A frame
            // makes at most one grant, so a long frame is caught up over the next ones.
            _timer -= timePerRegen;
            a->GainAmmo(ammoPerRegen);
        }
    }
}

void TemporaryStatBuff::OnAttach() {
    Player::PlayerController* p = OwnerPlayer();
    if (!p) return;
    _player = p;
    if (StatsHolder* s = StatsOf(p))
        for (const StatChange& c : statChanges) c.Apply(*s);
    // Each attach starts its own countdown, so a buff added twice applies twice and expires twice.
    _routines.push_back(p->StartCoroutine(Expire()));
}

void TemporaryStatBuff::OnUnattach() {
    // Withdraws one attachment's share, from the player stored at attach and not from the one
    // OwnerPlayer would give now.
    if (StatsHolder* s = StatsOf(_player.get()))
        for (const StatChange& c : statChanges) c.Withdraw(*s);
}

TemporaryStatBuff::~TemporaryStatBuff() {
    // Pending countdowns would otherwise resume in a deleted buff.
    if (Player::PlayerController* p = _player.get())
        for (uint64_t id : _routines) p->StopCoroutine(id);
}

engine::Routine TemporaryStatBuff::Expire() {
    co_await engine::WaitForSeconds(duration);
    // The countdowns share one duration, so the oldest id, at the front, belongs to the routine
    // now finishing.
    if (!_routines.empty()) _routines.erase(_routines.begin());
    // Remove calls OnUnattach, which withdraws the stat changes.
    if (PlayerBuffs* o = owner.get()) o->Remove(this);
}

std::unique_ptr<ValueModifier> AdditiveDamageMod::GetMod() {
    return std::make_unique<AddValueModifier>(1, static_cast<float>(addDamage));
}

std::unique_ptr<ValueModifier> AddHPToDamageMod::GetMod() {
    Player::PlayerHealth* h = HealthOf(Live());
    // With multiplier 2 and 3 hit points this adds 6; without a health component it adds 0.
    return std::make_unique<AddValueModifier>(1, multiplier * static_cast<float>(h ? h->hp() : 0));
}

std::unique_ptr<ValueModifier> MultiplierDamageMod::GetMod() { return std::make_unique<MultValueModifier>(0, multiplier); }

std::unique_ptr<ValueModifier> MultiplyBaseProjToDamage::GetMod() {
    Player::PlayerController* p = Live();
    StatsHolder* s = StatsOf(p);
    Player::Gun* g = p ? p->gun.get() : nullptr;
    // Only the stat's flat bonus counts, added to the gun's own number: with multiplier 0.5, 2
    // extra and 4 base projectiles give a factor of 3.
    const float flat = s ? static_cast<float>((*s)[StatType::Projectiles].FlatBonus()) : 0.0f;
    const float base = g && g->gunData ? static_cast<float>(g->gunData->numOfProjectiles) : 0.0f;
    return std::make_unique<MultValueModifier>(1, multiplier * (flat + base));
}

std::unique_ptr<ValueModifier> MultiplySHPToDamage::GetMod() {
    Player::PlayerHealth* h = HealthOf(Live());
    // The added 1 leaves damage unchanged when none are held; at 0.1 each, 3 give a factor of 1.3.
    return std::make_unique<MultValueModifier>(1, multiplierPerSHP * static_cast<float>(h ? h->shp() : 0) + 1.0f);
}

std::unique_ptr<ValueModifier> MultiplyStatToDamage::GetMod() {
    return std::make_unique<MultValueModifier>(1, ModifyStat(Live(), statType, 1.0f));
}

// Without a CurseSystem or a target the answer is no, so a buff limited by this adds nothing; the
// frozen check below works the same way.
bool AgainstCursedConditional::ConditionMet(engine::GameObject* target) {
    CurseSystem* cs = CurseSystem::Instance.get();
    return cs && target && cs->IsCursed(target);
}

bool AgainstFrozenConditional::ConditionMet(engine::GameObject* target) {
    FreezeSystem* fs = FreezeSystem::SharedInstance.get();
    return fs && target && fs->IsFrozen(target);
}

}  // namespace kelvane::Buffs
