/*
 * Small components that pass an engine callback or a timer on to a bound event, a sound or an
 * object's active state. The two collision relays share TagHas as their filter and hold no state
 * between collisions.
 */
#include "fx/Relays.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(OnCollisionEvent, engine::Behaviour) {
    t.Field("targetTag", &OnCollisionEvent::targetTag).Field("onCollision", &OnCollisionEvent::onCollision);
}
ENGINE_TYPE(OnDisableEvent, engine::Behaviour) { t.Field("onDisableEvent", &OnDisableEvent::onDisableEvent); }
ENGINE_TYPE(PlaySFXOnCollision, engine::Behaviour) {
    t.Field("hitTag", &PlaySFXOnCollision::hitTag).Field("soundFX", &PlaySFXOnCollision::soundFX);
}
ENGINE_TYPE(PeriodicGameObjectActivator, engine::Behaviour) {
    t.Field("obj", &PeriodicGameObjectActivator::obj)
        .Field("timeBetweenActivations", &PeriodicGameObjectActivator::timeBetweenActivations);
}
ENGINE_TYPE(DisableAction, engine::Behaviour) { t.Method("Disable", &DisableAction::Disable); }

namespace {
// Looks for a part of the tag, not the whole: "Enemy" also matches an object tagged "EnemyBoss".
// An empty fragment matches every object, and a null object never matches.
bool TagHas(const engine::GameObject* go, const std::string& fragment) {
    return go && go->tag.find(fragment) != std::string::npos;
}
}  // namespace

void OnCollisionEvent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (TagHas(collision.gameObject, targetTag)) onCollision.Invoke();
}

void PlaySFXOnCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (soundFX && TagHas(collision.gameObject, hitTag)) soundFX->Play();
}

void PeriodicGameObjectActivator::Start() {
    // The interval serves as both first delay and period, so 2 activates at 2, 4 and 6 seconds
    // after Start. Zero or less starts no timer at all.
    if (timeBetweenActivations > 0)
        InvokeRepeating([this] { Activate(); }, timeBetweenActivations, timeBetweenActivations);
}

// This only switches obj on. A repeat has a visible effect only if something else has switched it
// off in between.
void PeriodicGameObjectActivator::Activate() {
    if (engine::GameObject* go = obj.get()) go->SetActive(true);
}

void DisableAction::Disable() { gameObject()->SetActive(false); }

}  // namespace kelvane
