#pragma once
// Relays that turn engine events into events a designer binds on a template: a
// collision with a tagged object, being disabled, a repeating timer, and an action that
// switches its own object off.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace kelvane {

class SoundEffectSO;

/// Raises onCollision when a collision begins with an object whose tag contains targetTag.
class OnCollisionEvent : public engine::Behaviour {
public:
    std::string targetTag;
    engine::Event<> onCollision;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

/// Raises onDisableEvent whenever its object or itself is disabled.
class OnDisableEvent : public engine::Behaviour {
public:
    engine::Event<> onDisableEvent;

    void OnDisable() override { onDisableEvent.Invoke(); }
};

/// Plays soundFX when a collision begins with an object whose tag contains hitTag.
class PlaySFXOnCollision : public engine::Behaviour {
public:
    std::string hitTag;
    SoundEffectSO* soundFX = nullptr;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

/// Activates obj every timeBetweenActivations seconds, the first time one interval after
/// its first frame.
class PeriodicGameObjectActivator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj;
    float timeBetweenActivations = 1.0f;

    void Start() override;
    void OnDestroy() override { CancelInvoke(); }

private:
    void Activate();
};

/// Disable(), bound to scene events, switches its own object off.
class DisableAction : public engine::Behaviour {
public:
    void Disable();
};

}  // namespace kelvane
