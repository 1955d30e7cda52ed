/*
 * Subscribes to the invisibility event of each renderer on its own object while enabled, and
 * deactivates the object when the last visible one goes out of view.
 */
#include "combat/DisableOnInvisible.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"

namespace kelvane {

ENGINE_TYPE(DisableOnInvisible, engine::Behaviour) {}

void DisableOnInvisible::OnEnable() {
    for (engine::Renderer* r : gameObject()->GetComponents<engine::Renderer>()) {
        _subscriptions += r->onBecameInvisible.Subscribe(this, &DisableOnInvisible::OnBecameInvisible);
        _watched.emplace_back(r);
    }
}

void DisableOnInvisible::OnDisable() {
    // Both lists are refilled by OnEnable, so emptying them here keeps a reused object from
    // subscribing twice.
    _subscriptions.Clear();
    _watched.clear();
}

void DisableOnInvisible::OnBecameInvisible() {
    // Several renderers: only once none of them is seen any more.
    for (auto& ref : _watched)
        if (engine::Renderer* r = ref.get(); r && r->isVisible()) return;
    gameObject()->SetActive(false);
}

}  // namespace kelvane
