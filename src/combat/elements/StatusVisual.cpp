/*
 * Wraps the object pooler for status effects. RegisterVisualPool yields the tag that AttachVisual
 * and PlaceVisual later draw by, and an empty tag makes both return null, so callers need no
 * separate check for a missing prefab.
 */
#include "combat/elements/StatusVisual.h"

#include "engine/core/Transform.h"

namespace kelvane::Elements {

std::string RegisterVisualPool(engine::Ref<ObjectPooler>& op, engine::GameObject* prefab, int32_t amount) {
    if (!op) op = ObjectPooler::SharedInstance;
    if (!op || !prefab) return {};
    // The pooler ignores a tag it already knows, so prefabs with the same name share the first
    // one's pool and its amount.
    op->AddObject(prefab->name, prefab, amount, true);
    return prefab->name;
}

engine::GameObject* AttachVisual(ObjectPooler* pool, const std::string& tag, engine::GameObject* target) {
    if (!pool || !target || tag.empty()) return nullptr;
    engine::GameObject* fx = pool->GetPooledObject(tag);
    if (!fx) return nullptr;
    fx->transform()->SetParent(target->transform(), false);
    fx->transform()->SetLocalPosition({0, 0, 0});
    // Activated last, so the copy is already in place when it appears. Being active also marks it
    // as taken in the pool.
    fx->SetActive(true);
    return fx;
}

void ReleaseVisual(ObjectPooler* pool, engine::GameObject* visual) {
    if (!visual) return;
    if (pool) visual->transform()->SetParent(pool->transform(), false);
    // Deactivating is what makes the copy available again; without a pool it is still hidden but
    // keeps its parent.
    visual->SetActive(false);
}

engine::GameObject* PlaceVisual(ObjectPooler* pool, const std::string& tag, engine::Vector3 at, float rollDegrees) {
    if (!pool || tag.empty()) return nullptr;
    engine::GameObject* fx = pool->GetPooledObject(tag);
    if (!fx) return nullptr;
    // Only position and rotation are set: a reused copy keeps the scale from its last use.
    fx->transform()->SetPosition(at);
    fx->transform()->SetRotation(rollDegrees);
    fx->SetActive(true);
    return fx;
}

}  // namespace kelvane::Elements
