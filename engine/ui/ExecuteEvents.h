#pragma once
// Delivers an event to every live component of an object that implements a handler
// interface, or to the first object up the hierarchy that has one.
#include "engine/core/GameObject.h"

namespace engine::ExecuteEvents {

/// True when some live component of go implements H.
template <class H>
bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
        if (c->isLive() && !c->IsDestroying() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

/// Calls fn(handler) on each live component of go implementing H; false when none did.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    // Handlers may add or remove components, so collect them first.
    H* found[16];
    int n = 0;
    for (auto& c : go->components())
        if (c->isLive() && !c->IsDestroying())
            if (auto* h = dynamic_cast<H*>(c.get()); h && n < 16) found[n++] = h;
    for (int i = 0; i < n; ++i) fn(*found[i]);
    return n > 0;
}

/// The object on or above go that handles H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

/// Sends to the first object on or above go that handles H; returns it (or null).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

}  // namespace engine::ExecuteEvents
