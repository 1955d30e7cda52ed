/*
 * Lets components respond when a status is inflicted, thunder strikes, a cursed enemy dies or
 * damage is being worked out. The base class subscribes in Start and unsubscribes in OnDestroy;
 * subclasses name the notification through Observed and respond in React. Some reactions burn,
 * damage, heal or buff, taking the target from the argument where they need one. The two boosts
 * instead answer the damage notification, whose argument is a modifier list to extend. Subclasses
 * that override Start fill their references first and call the base last, so no event finds them
 * half set up.
 */
#include "combat/elements/StatusReactions.h"

#include <cmath>
#include <memory>

#include "combat/Health.h"
#include "combat/elements/BurnSystem.h"
#include "combat/elements/CurseSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "combat/elements/Smite.h"
#include "combat/elements/StatusVisual.h"
#include "combat/elements/ThunderGenerator.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "stats/MultValueModifier.h"
#include "stats/StatsHolder.h"

namespace kelvane {

ENGINE_TYPE(StatusReaction, engine::Behaviour) {}
ENGINE_TYPE(BurnOnFreeze, StatusReaction) { t.Field("burnDamage", &BurnOnFreeze::burnDamage); }
ENGINE_TYPE(BurnOnLightning, StatusReaction) { t.Field("burnDamage", &BurnOnLightning::burnDamage, engine::FieldRange::AtLeast(0)); }
ENGINE_TYPE(DamageOnFreeze, StatusReaction) {
    t.Field("percentDamage", &DamageOnFreeze::percentDamage).Field("championPercentDamage", &DamageOnFreeze::championPercentDamage);
}
ENGINE_TYPE(HealOnBurn, StatusReaction) { t.Field("chanceToHeal", &HealOnBurn::chanceToHeal); }
ENGINE_TYPE(OnBurnEvent, StatusReaction) { t.Field("onBurn", &OnBurnEvent::onBurn); }
ENGINE_TYPE(DamageBoostAgainstCursed, StatusReaction) { t.Field("damageBoost", &DamageBoostAgainstCursed::damageBoost); }
ENGINE_TYPE(DamageBoostAgainstFrozen, StatusReaction) { t.Field("damageBoost", &DamageBoostAgainstFrozen::damageBoost); }
ENGINE_TYPE(DamageBuffOnCurseKill, StatusReaction) {
    t.Field("damageBuff", &DamageBuffOnCurseKill::damageBuff).Field("numKillsPerBuff", &DamageBuffOnCurseKill::numKillsPerBuff);
}

namespace {
// The argument may be the object itself or one of its components; both lead to the GameObject.
// Anything else gives null.
engine::GameObject* TargetOf(const NotificationArg& arg) {
    engine::Object* o = arg.AsObject();
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
    return nullptr;
}
void Boost(NotificationArg arg, float damageBoost) {
    // A damageBoost of 0.25 appends a factor of 1.25; an argument that is not a modifier list is
    // ignored.
    if (auto* list = arg.As<ValueModifierList>()) list->push_back(std::make_unique<MultValueModifier>(0, 1.0f + damageBoost));
}
}  // namespace

void StatusReaction::Start() {
    // Observed must return the same name for the object's whole life, because OnDestroy uses it
    // again to remove this observer.
    AddObserver(this, &StatusReaction::Receive, Observed());
    _observing = true;
}

void StatusReaction::OnDestroy() {
    // If Start never ran, there is nothing to remove, and _observing records that.
    if (_observing) RemoveObserver(this, &StatusReaction::Receive, Observed());
    _observing = false;
}

void BurnOnFreeze::Start() {
    BurnSys = BurnSystem::SharedInstance;
    StatusReaction::Start();
}
const std::string& BurnOnFreeze::Observed() const { return FreezeSystem::InflictFreezeEvent; }
void BurnOnFreeze::React(engine::Object*, NotificationArg arg) {
    engine::GameObject* target = TargetOf(arg);
    if (BurnSys && Elements::TagHas(target, "Enemy")) BurnSys->Burn(target, burnDamage);
}

void BurnOnLightning::Start() {
    BS = BurnSystem::SharedInstance;
    StatusReaction::Start();
}
const std::string& BurnOnLightning::Observed() const { return ThunderGenerator::ThunderHitEvent; }
void BurnOnLightning::React(engine::Object*, NotificationArg arg) {
    if (engine::GameObject* target = TargetOf(arg); target && BS) BS->Burn(target, burnDamage);
}

const std::string& DamageOnFreeze::Observed() const { return FreezeSystem::InflictFreezeEvent; }
void DamageOnFreeze::React(engine::Object*, NotificationArg arg) {
    engine::GameObject* target = TargetOf(arg);
    Health* h = target ? target->GetComponent<Health>() : nullptr;
    if (!h) return;
    const float p = Elements::TagHas(target, "Champion") ? championPercentDamage : percentDamage;
    // The share is of maximum HP, not current HP. At 0.1 of 55, 5.5 floors to 5 and is then
    // negated; flooring after the sign change would take 6.
    h->HPChange(-static_cast<int32_t>(std::floor(p * static_cast<float>(h->maxHP()))));
}

void HealOnBurn::Start() {
    // A reference already set wins, then a parent's PlayerHealth, then the live player's.
    if (!playerHealth) playerHealth = GetComponentInParent<Player::PlayerHealth>();
    if (!playerHealth) playerHealth = FindPlayerHealth();
    StatusReaction::Start();
}
const std::string& HealOnBurn::Observed() const { return BurnSystem::InflictBurnEvent; }
void HealOnBurn::React(engine::Object*, NotificationArg) {
    if (engine::Random::Chance(chanceToHeal) && playerHealth) playerHealth->Heal(1);
}

const std::string& OnBurnEvent::Observed() const { return BurnSystem::InflictBurnEvent; }
void OnBurnEvent::React(engine::Object*, NotificationArg) { onBurn.Invoke(); }

void DamageBoostAgainstCursed::Start() {
    CS = CurseSystem::Instance;
    StatusReaction::Start();
}
const std::string& DamageBoostAgainstCursed::Observed() const { return Health::TweakDamageEvent; }
void DamageBoostAgainstCursed::React(engine::Object* sender, NotificationArg arg) {
    // The sender is the Health being hit, so it identifies the enemy here, while the argument
    // carries only modifiers.
    auto* h = dynamic_cast<Health*>(sender);
    if (h && CS && CS->IsCursed(h->gameObject())) Boost(arg, damageBoost);
}

void DamageBoostAgainstFrozen::Start() {
    FS = FreezeSystem::SharedInstance;
    StatusReaction::Start();
}
const std::string& DamageBoostAgainstFrozen::Observed() const { return Health::TweakDamageEvent; }
void DamageBoostAgainstFrozen::React(engine::Object* sender, NotificationArg arg) {
    auto* h = dynamic_cast<Health*>(sender);
    // Asked at the moment of the hit, so the boost ends with the freeze.
    if (h && FS && FS->IsFrozen(h->gameObject())) Boost(arg, damageBoost);
}

void DamageBuffOnCurseKill::Start() {
    if (!playerStats)
        if (auto* p = Player::PlayerController::Instance.get()) playerStats = p->stats;
    StatusReaction::Start();
}
const std::string& DamageBuffOnCurseKill::Observed() const { return CurseSystem::CurseKillNotification; }
void DamageBuffOnCurseKill::React(engine::Object*, NotificationArg) {
    // The threshold is a float: at 2.5, the third kill is the first to pass. The counter then
    // restarts at 0, with no remainder carried over.
    if (static_cast<float>(++_killCounter) < numKillsPerBuff) return;
    _killCounter = 0;
    // Each buff is added to the player's bullet damage stat, and nothing here takes it back.
    if (playerStats) (*playerStats)[StatType::BulletDamage].AddMultiplierBonus(damageBuff);
}

}  // namespace kelvane
