/*
 * Turns notifications about statuses into combat effects through one shared base. StatusReaction
 * gets the name of a notification from its subclass through Observed, and deliveries pass through
 * the private Receive to the subclass's React. A new reaction therefore supplies those two
 * functions and whatever fields its effect needs, while the subscription stays in the base.
 */
#pragma once
// Reactions to statuses being inflicted: burns that follow freezes and bolts, damage on
// freeze, heals on burn, damage boosts against affected enemies, buffs on curse kills.
#include <cstdint>
#include <string>

#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace kelvane {

// Forward declarations are enough here because the fields below hold these types through
// engine::Ref; a source file that calls into them must include their headers.
class BurnSystem;
class CurseSystem;
class FreezeSystem;
class StatsHolder;
namespace Player {
class PlayerHealth;
}

/// Base: observes one notification from any sender from its first frame to its destruction.
class StatusReaction : public engine::Behaviour {
public:
    // A subclass that overrides Start replaces this one, and C++ does not chain the calls, so its
    // override has to call StatusReaction::Start itself to keep the base set-up.
    void Start() override;
    void OnDestroy() override;

protected:
    // Returns a reference, so an implementation must hand out a string that outlives the call,
    // such as a static one. Being pure virtual, it cannot be called from the base constructor or
    // destructor.
    virtual const std::string& Observed() const = 0;
    virtual void React(engine::Object* sender, NotificationArg arg) = 0;

private:
    // Not virtual, so the base can register one fixed member function while the call still lands
    // in the subclass's React.
    void Receive(engine::Object* sender, NotificationArg arg) { React(sender, arg); }
    bool _observing = false;
};

class BurnOnFreeze : public StatusReaction {
public:
    // Starts at 0, unlike the 3 in BurnOnLightning, so the amount has to be set on the component.
    int32_t burnDamage = 0;
    engine::Ref<BurnSystem> BurnSys;
    void Start() override;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

class BurnOnLightning : public StatusReaction {
public:
    engine::Ref<BurnSystem> BS;
    /// The burn a struck object takes; content may tune it, the card's text names it.
    int32_t burnDamage = 3;
    void Start() override;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

class DamageOnFreeze : public StatusReaction {
public:
    float percentDamage = 0.0f;
    float championPercentDamage = 0.0f;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

class HealOnBurn : public StatusReaction {
public:
    float chanceToHeal = 0.0f;
    engine::Ref<Player::PlayerHealth> playerHealth;
    void Start() override;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

class OnBurnEvent : public StatusReaction {
public:
    // Has no parameters, so listeners learn that it was raised but not which object was involved.
    engine::Event<> onBurn;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

class DamageBoostAgainstCursed : public StatusReaction {
public:
    float damageBoost = 0.0f;
    engine::Ref<CurseSystem> CS;
    void Start() override;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

class DamageBoostAgainstFrozen : public StatusReaction {
public:
    float damageBoost = 0.0f;
    engine::Ref<FreezeSystem> FS;
    void Start() override;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

class DamageBuffOnCurseKill : public StatusReaction {
public:
    float damageBuff = 0.0f;
    float numKillsPerBuff = 0.0f;
    engine::Ref<StatsHolder> playerStats;
    // Kept per component, so two of these hold separate tallies.
    int32_t _killCounter = 0;
    void Start() override;

protected:
    const std::string& Observed() const override;
    void React(engine::Object* sender, NotificationArg arg) override;
};

}  // namespace kelvane
