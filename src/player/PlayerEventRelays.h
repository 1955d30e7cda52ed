#pragma once
// Relays from the player's own events to events a designer binds on a template: heals,
// hurts, the hearts crossing half, and reloads. Each finds the player's parts among its
// parents on its first frame; its subscription lets go when it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace kelvane {
class SoundEffectSO;
}

namespace kelvane::Player {

class Ammo;
class PlayerHealth;

/// Raises onHealed whenever the player is healed.
class OnPlayerHealedEvent : public engine::Behaviour {
public:
    engine::Event<> onHealed;
    engine::Ref<PlayerHealth> health;

    void Start() override;

private:
    engine::Subscription _relay;
    void Relay() { onHealed.Invoke(); }
};

/// Raises onHurt whenever the player is hurt.
class OnPlayerHurtEvent : public engine::Behaviour {
public:
    engine::Event<> onHurt;
    engine::Ref<PlayerHealth> health;

    void Start() override;

private:
    engine::Subscription _relay;
    void Relay() { onHurt.Invoke(); }
};

/// Raises onHPBelowHalf when the hearts change to below half of the containers (or to
/// exactly half with orEqualTo), and checks once one frame after its first frame.
class OnPlayerHPBelowHalf : public engine::Behaviour {
public:
    bool orEqualTo = false;
    engine::Event<> onHPBelowHalf;
    engine::Ref<PlayerHealth> health;

    void Start() override;

protected:
    virtual bool Holds(float share) const { return orEqualTo ? share <= 0.5f : share < 0.5f; }

private:
    engine::Subscription _relay;
    void OnHPChanged(int hp);
    engine::Routine CheckNextFrame();
};

/// The same above half; the event keeps the name onHPBelowHalf.
class OnPlayerHPAboveHalf : public OnPlayerHPBelowHalf {
protected:
    bool Holds(float share) const override { return orEqualTo ? share >= 0.5f : share > 0.5f; }
};

/// Raises onReload after every reload of the player's magazine.
class OnPlayerReloadEvent : public engine::Behaviour {
public:
    engine::Event<> onReload;
    engine::Ref<Ammo> ammo;

    void Start() override;

private:
    engine::Subscription _relay;
    void Relay() { onReload.Invoke(); }
};

/// On every reload activates obj and plays sfx when set.
class ActivateGameobjectOnReload : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj;
    SoundEffectSO* sfx = nullptr;
    engine::Ref<Ammo> ammo;

    void Start() override;

private:
    engine::Subscription _relay;
    void OnReload();
};

/// The same relay under the other name the templates use.
class SetGOActiveOnReload : public ActivateGameobjectOnReload {};

}  // namespace kelvane::Player
