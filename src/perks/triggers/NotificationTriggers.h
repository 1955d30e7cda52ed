#pragma once
// Triggers on notifications: hits, kills, damage, explosions, elemental statuses,
// summons' hits and experience pickups.
#include <cstdint>
#include <string>

#include "combat/pools/DamageType.h"
#include "core/NotificationArg.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "perks/Trigger.h"

namespace kelvane::PerkSystem::Triggers {

/// Base of the triggers that observe one notification; the handler receives (sender,
/// argument). The sender filter is fixed at equip time.
class NotificationTrigger : public Trigger {
public:
    void OnEquip(Player::PlayerController* player) override;
    void OnUnEquip(Player::PlayerController* player) override;

protected:
    /// The name to observe, decided at equip time.
    virtual std::string NotificationName() const = 0;
    /// The only sender observed, or null for every sender.
    virtual const engine::Object* SenderFilter(Player::PlayerController* player) const;
    virtual void OnNotification(engine::Object* sender, NotificationArg arg) = 0;

private:
    void Receive(engine::Object* sender, NotificationArg arg);
    engine::Subscription _observation;
};

/// Fires on the player's bullet hits (never on the player itself), with a chance.
class OnHitTrigger : public NotificationTrigger {
public:
    float triggerChance = 1.0f;
    bool actionTargetPlayer = false;

protected:
    std::string NotificationName() const override;
    const engine::Object* SenderFilter(Player::PlayerController* player) const override;
    void OnNotification(engine::Object* sender, NotificationArg arg) override;

private:
    engine::Ref<engine::GameObject> _playerObject;
};

/// Fires on every killsToTrigger-th kill, of any damage type or of one.
class OnKillTrigger : public NotificationTrigger {
public:
    bool anyDamageType = false;
    DamageType damageType = DamageType::None;
    int32_t killsToTrigger = 0;
    bool actionTargetPlayer = false;
    int32_t _killCounter = 0;

protected:
    std::string NotificationName() const override;
    void OnNotification(engine::Object* sender, NotificationArg arg) override;
};

/// Fires when an enemy that survives a hit is at or below a fraction of its max HP.
class OnHPBelowPercentTrigger : public NotificationTrigger {
public:
    float hpPrecentTheshold = 0.0f;

protected:
    std::string NotificationName() const override;
    void OnNotification(engine::Object* sender, NotificationArg arg) override;
};

/// Fires on each explosion, on the exploding projectile.
class OnProjExplodeTrigger : public NotificationTrigger {
protected:
    std::string NotificationName() const override;
    void OnNotification(engine::Object* sender, NotificationArg arg) override;
};

/// Base of the status triggers: fires with a chance, on the object the status hit.
class StatusChanceTrigger : public NotificationTrigger {
public:
    float chanceToTrigger = 1.0f;

protected:
    void OnNotification(engine::Object* sender, NotificationArg arg) override;
};

/// Fires with a chance when a burn is inflicted, on the burned object.
class OnBurnTrigger : public StatusChanceTrigger {
public:
    static inline const std::string InflictBurnEvent = "BurnSystem.InflictBurnEvent";

protected:
    std::string NotificationName() const override;
};

/// Fires with a chance when a curse is inflicted, on the cursed object.
class OnCurseTrigger : public StatusChanceTrigger {
public:
    static inline const std::string InflictCurseEvent = "CurseSystem.InflictCurseEvent";

protected:
    std::string NotificationName() const override;
};

/// Fires on each freeze, on the frozen object.
class OnFreezeTrigger : public NotificationTrigger {
public:
    static inline const std::string InflictFreezeEvent = "FreezeSystem.InflictFreezeEvent";

protected:
    std::string NotificationName() const override;
    void OnNotification(engine::Object* sender, NotificationArg arg) override;
};

/// Fires on every thunderHitsToTrigger-th thunder strike.
class OnThunderTrigger : public NotificationTrigger {
public:
    static inline const std::string ThunderHitEvent = "ThunderGenerator.ThunderHitEvent";
    int32_t thunderHitsToTrigger = 0;
    bool actionTargetPlayer = false;
    int32_t _thunderCounter = 0;

protected:
    std::string NotificationName() const override;
    void OnNotification(engine::Object* sender, NotificationArg arg) override;
};

/// Fires with a chance when a summon of one type (empty: any) hits something.
class SummonOnHitTrigger : public NotificationTrigger {
public:
    static inline const std::string SummonOnHitNotification = "Summon.SummonOnHitNotification";
    std::string summonTypeID;
    float triggerChance = 1.0f;

protected:
    std::string NotificationName() const override;
    void OnNotification(engine::Object* sender, NotificationArg arg) override;

private:
    engine::Ref<engine::GameObject> _playerObject;
};

/// Fires with a chance on each experience pickup, on the player.
class OnXPPickupTrigger : public NotificationTrigger {
public:
    float chanceToActivate = 0.0f;

protected:
    std::string NotificationName() const override;
    void OnNotification(engine::Object* sender, NotificationArg arg) override;
};

/// The object itself, or the object of a component; null for anything else.
engine::GameObject* ObjectOf(engine::Object* o);
/// The argument as a scene object (a component stands for its object); null otherwise.
engine::GameObject* TargetOf(const NotificationArg& arg);
/// The summon type id of a summon sender, read from its registered field; false when the
/// sender is no summon.
bool SummonTypeOf(engine::Object* sender, std::string& typeID);

}  // namespace kelvane::PerkSystem::Triggers
