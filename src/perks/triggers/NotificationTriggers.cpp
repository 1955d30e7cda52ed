/*
 * Triggers that react to named notifications. On equip, the base class asks the subclass for a
 * name and an optional sender, and observes that pair until unequip. An arriving notification goes
 * through Receive to the subclass's OnNotification, which may filter it by count, chance, health
 * or sender type and then raises the trigger with a scene object as target. The name and the
 * sender are read once per equip, so a field that decides them, such as damageType, takes effect
 * at the next equip. The free functions turn senders and arguments into scene objects.
 */
#include "perks/triggers/NotificationTriggers.h"

#include "combat/ExplosiveProjectile.h"
#include "combat/Health.h"
#include "combat/Projectile.h"
#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "perks/triggers/PlayerEventTriggers.h"
#include "player/PlayerController.h"
#include "upgrades/XPPickup.h"

namespace kelvane::PerkSystem::Triggers {

ENGINE_TYPE(NotificationTrigger, Trigger) {}
ENGINE_TYPE(OnHitTrigger, NotificationTrigger) {
    t.Field("triggerChance", &OnHitTrigger::triggerChance).Field("actionTargetPlayer", &OnHitTrigger::actionTargetPlayer);
}
ENGINE_TYPE(OnKillTrigger, NotificationTrigger) {
    t.Field("anyDamageType", &OnKillTrigger::anyDamageType)
        .Field("damageType", &OnKillTrigger::damageType)
        .Field("killsToTrigger", &OnKillTrigger::killsToTrigger)
        .Field("actionTargetPlayer", &OnKillTrigger::actionTargetPlayer);
}
ENGINE_TYPE(OnHPBelowPercentTrigger, NotificationTrigger) {
    t.Field("hpPrecentTheshold", &OnHPBelowPercentTrigger::hpPrecentTheshold);
}
ENGINE_TYPE(OnProjExplodeTrigger, NotificationTrigger) {}
ENGINE_TYPE(StatusChanceTrigger, NotificationTrigger) { t.Field("chanceToTrigger", &StatusChanceTrigger::chanceToTrigger); }
ENGINE_TYPE(OnBurnTrigger, StatusChanceTrigger) {}
ENGINE_TYPE(OnCurseTrigger, StatusChanceTrigger) {}
ENGINE_TYPE(OnFreezeTrigger, NotificationTrigger) {}
ENGINE_TYPE(OnThunderTrigger, NotificationTrigger) {
    t.Field("thunderHitsToTrigger", &OnThunderTrigger::thunderHitsToTrigger)
        .Field("actionTargetPlayer", &OnThunderTrigger::actionTargetPlayer);
}
ENGINE_TYPE(SummonOnHitTrigger, NotificationTrigger) {
    t.Field("summonTypeID", &SummonOnHitTrigger::summonTypeID).Field("triggerChance", &SummonOnHitTrigger::triggerChance);
}
ENGINE_TYPE(OnXPPickupTrigger, NotificationTrigger) { t.Field("chanceToActivate", &OnXPPickupTrigger::chanceToActivate); }

// A notification may carry a scene object or one of its components, so both are tried. A null
// input fails both casts and comes back as null.
engine::GameObject* ObjectOf(engine::Object* o) {
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
    return nullptr;
}

engine::GameObject* TargetOf(const NotificationArg& arg) { return ObjectOf(arg.AsObject()); }

bool SummonTypeOf(engine::Object* sender, std::string& typeID) {
    // Summons are found by their registered type, so this trigger does not depend on
    // every summon behaviour's header.
    static const engine::TypeInfo* summon = engine::TypeRegistry::Find("Summon");
    // The lookup above runs only on the first call and its result is kept, so the type has to be
    // registered before then for summons to be recognised.
    if (!summon) return false;
    engine::GameObject* go = ObjectOf(sender);
    if (!go) return false;
    for (auto& c : go->components()) {
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(c.get());
        // IsA also accepts types derived from the summon type. The first component that passes
        // decides the result, and later components are not looked at.
        if (!type || !type->IsA(summon)) continue;
        // Emptied first so that a summon without a readable id returns true with an empty string
        // and not with the caller's old text.
        typeID.clear();
        // Walks from the component's own type up to its bases, because the field may be registered
        // on a base. The nearest type that has both the field and a conversion wins.
        for (const engine::TypeInfo* t = type; t; t = t->base) {
            const engine::FieldInfo* f = t->FindField("SummonTypeID");
            // The field's accessor works on a pointer to the type that declares it, so the
            // component is converted to that type and not passed as it is.
            void* self = f && t->fromObject ? t->fromObject(c.get()) : nullptr;
            if (!self) continue;
            engine::Json j = f->write(self);
            if (j.is_string()) typeID = j.get<std::string>();
            // Ends the walk even when the value was not a string; the id then stays empty.
            break;
        }
        return true;
    }
    return false;
}

// A copy dropped while equipped leaves the center with its subscription.
void NotificationTrigger::OnEquip(Player::PlayerController* player) {
    // Dropping the old observation before making the new one means that equipping twice never
    // leaves two active, which would handle each notification twice.
    _observation.Reset();
    _observation = Observe(this, &NotificationTrigger::Receive, NotificationName(), SenderFilter(player));
}

void NotificationTrigger::OnUnEquip(Player::PlayerController*) { _observation.Reset(); }

const engine::Object* NotificationTrigger::SenderFilter(Player::PlayerController*) const { return nullptr; }

// The single handler registered for all subclasses; the virtual call leads to the right one.
void NotificationTrigger::Receive(engine::Object* sender, NotificationArg arg) { OnNotification(sender, arg); }

std::string OnHitTrigger::NotificationName() const { return Projectile::ImpactEvent; }

const engine::Object* OnHitTrigger::SenderFilter(Player::PlayerController* player) const {
    // Cached here because the filter and the identity test use the same object.
    const_cast<OnHitTrigger*>(this)->_playerObject = player ? player->gameObject() : nullptr;
    // OnEquip calls this, so the stored object is the player of the latest equip, and
    // OnNotification compares hits with that one.
    return _playerObject.get();
}

void OnHitTrigger::OnNotification(engine::Object*, NotificationArg arg) {
    engine::GameObject* hit = TargetOf(arg);
    // The null test matters: without it, a hit with no object would count as the player whenever
    // the stored reference is null too. The test comes before the chance, so hits on the player
    // use up no random roll.
    if (hit && hit == _playerObject.get()) return;
    if (!engine::Random::Chance(triggerChance)) return;
    RaiseTrigger(actionTargetPlayer ? LivePlayerObject() : hit);
}

std::string OnKillTrigger::NotificationName() const {
    // The damage type is read only when anyDamageType is false.
    return anyDamageType ? Health::DeathEvent : Health::TypeDamageKillEvent(damageType);
}

void OnKillTrigger::OnNotification(engine::Object* sender, NotificationArg) {
    // Kills short of the count end here. Neither equip nor unequip clears _killCounter, so
    // progress carries over when the same trigger is equipped again.
    if (!CountTo(_killCounter, killsToTrigger)) return;
    RaiseTrigger(actionTargetPlayer ? LivePlayerObject() : ObjectOf(sender));
}

std::string OnHPBelowPercentTrigger::NotificationName() const { return Health::TookDamageEvent; }

void OnHPBelowPercentTrigger::OnNotification(engine::Object* sender, NotificationArg) {
    auto* health = dynamic_cast<Health*>(sender);
    // A sender at 0 HP has not survived the hit and is left out; the maximum is tested because it
    // is the divisor below.
    if (!health || health->HP == 0 || health->maxHP() == 0) return;
    const double fraction = static_cast<double>(health->HP) / static_cast<double>(health->maxHP());
    // The limit itself counts: with a threshold of 0.25, 20 of 80 HP fires and 21 of 80 does not.
    // No earlier state is kept, so every further hit at or below the limit fires again.
    if (fraction <= static_cast<double>(hpPrecentTheshold)) RaiseTrigger(health->gameObject());
}

std::string OnProjExplodeTrigger::NotificationName() const { return ExplosiveProjectile::ProjExplodeEvent; }

void OnProjExplodeTrigger::OnNotification(engine::Object* sender, NotificationArg) { RaiseTrigger(ObjectOf(sender)); }

void StatusChanceTrigger::OnNotification(engine::Object*, NotificationArg arg) {
    // Shared by the burn and curse triggers, which differ only in the name they observe. Each
    // notification gets its own roll.
    if (engine::Random::Chance(chanceToTrigger)) RaiseTrigger(TargetOf(arg));
}

std::string OnBurnTrigger::NotificationName() const { return InflictBurnEvent; }

std::string OnCurseTrigger::NotificationName() const { return InflictCurseEvent; }

std::string OnFreezeTrigger::NotificationName() const { return InflictFreezeEvent; }

void OnFreezeTrigger::OnNotification(engine::Object*, NotificationArg arg) { RaiseTrigger(TargetOf(arg)); }

std::string OnThunderTrigger::NotificationName() const { return ThunderHitEvent; }

void OnThunderTrigger::OnNotification(engine::Object*, NotificationArg arg) {
    // Strikes are counted whatever they hit; the target is worked out only for the strike that
    // completes the count.
    if (!CountTo(_thunderCounter, thunderHitsToTrigger)) return;
    RaiseTrigger(actionTargetPlayer ? LivePlayerObject() : TargetOf(arg));
}

std::string SummonOnHitTrigger::NotificationName() const { return SummonOnHitNotification; }

void SummonOnHitTrigger::OnNotification(engine::Object* sender, NotificationArg arg) {
    std::string type;
    if (!SummonTypeOf(sender, type)) return;
    // The id has to match exactly, so a summon whose id could not be read passes only when no
    // summonTypeID is set.
    if (!summonTypeID.empty() && type != summonTypeID) return;
    engine::GameObject* hit = TargetOf(arg);
    // The player is looked up at each hit, not at equip as in OnHitTrigger.
    engine::GameObject* player = LivePlayerObject();
    if (hit && hit == player) return;
    // Rolled last, so hits by other senders and hits on the player do not use up a roll.
    if (!engine::Random::Chance(triggerChance)) return;
    RaiseTrigger(hit);
}

std::string OnXPPickupTrigger::NotificationName() const { return Pickups::XPPickup::XPPickupEvent; }

void OnXPPickupTrigger::OnNotification(engine::Object*, NotificationArg) {
    if (engine::Random::Chance(chanceToActivate)) RaiseTrigger(LivePlayerObject());
}

}  // namespace kelvane::PerkSystem::Triggers
