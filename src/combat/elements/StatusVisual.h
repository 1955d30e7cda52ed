#pragma once
// Pooled visuals that ride on a target while a status lasts: taken from the pool,
// parented to the target at its origin, and handed back by re-parenting to the pool
// and deactivating.
#include <cstdint>
#include <string>

#include "combat/pools/ObjectPooler.h"
#include "engine/core/GameObject.h"

namespace kelvane::Elements {

/// Registers a pool of prefab under its name in op (the shared pool when op is empty,
/// which then fills it); the tag, or "" without a pool or a prefab.
std::string RegisterVisualPool(engine::Ref<ObjectPooler>& op, engine::GameObject* prefab, int32_t amount);
/// Takes a copy from the pool by tag, parents it to target at local zero and activates
/// it; null when the pool has none to give.
engine::GameObject* AttachVisual(ObjectPooler* pool, const std::string& tag, engine::GameObject* target);
/// Returns a visual to its pool: parented back and deactivated. Null or destroyed: nothing.
void ReleaseVisual(ObjectPooler* pool, engine::GameObject* visual);
/// Takes a copy by tag and places it at a world point with a roll, active; null when none.
engine::GameObject* PlaceVisual(ObjectPooler* pool, const std::string& tag, engine::Vector3 at, float rollDegrees);
/// True when the tag contains fragment.
inline bool TagHas(const engine::GameObject* go, const char* fragment) {
    return go && go->tag.find(fragment) != std::string::npos;
}

}  // namespace kelvane::Elements
