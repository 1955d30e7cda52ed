/*
 * Three components take copies from the shared ObjectPooler and place them through PlaceFrom. The
 * two prefab spawners register their prefab under its name in Start and later request copies by
 * that same name. SpawnOnCollision registers nothing, so the pool for objPoolTag has to be added
 * elsewhere.
 */
#include "fx/Spawners.h"

#include "combat/pools/ObjectPooler.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(SpawnPrefabOnStart, engine::Behaviour) {
    t.Field("prefab", &SpawnPrefabOnStart::prefab)
        .Field("amountToInitInObjPool", &SpawnPrefabOnStart::amountToInitInObjPool)
        .Field("amountToSpawn", &SpawnPrefabOnStart::amountToSpawn)
        .Method("Spawn", &SpawnPrefabOnStart::Spawn);
}
ENGINE_TYPE(DropPrefabOverTime, engine::Behaviour) {
    t.Field("timeToDrop", &DropPrefabOverTime::timeToDrop).Field("prefab", &DropPrefabOverTime::prefab);
}
ENGINE_TYPE(SpawnOnCollision, engine::Behaviour) {
    t.Field("hitTag", &SpawnOnCollision::hitTag).Field("objPoolTag", &SpawnOnCollision::objPoolTag);
}

namespace {
// A copy from the pool tagged tag, placed at position and switched on.
engine::GameObject* PlaceFrom(ObjectPooler* pool, const std::string& tag, engine::Vector3 position) {
    engine::GameObject* copy = pool ? pool->GetPooledObject(tag) : nullptr;
    if (!copy) return nullptr;
    // Moved before it is switched on, so that code run on activation sees the new place and not
    // the one from an earlier use.
    copy->transform()->SetPosition(position);
    copy->SetActive(true);
    return copy;
}
}  // namespace

void SpawnPrefabOnStart::Start() {
    OP = ObjectPooler::SharedInstance;
    if (!OP || !prefab) return;
    // Has to come before the loop, because Spawn asks the pool for copies under this name.
    OP->AddObject(prefab->name, prefab.get(), amountToInitInObjPool, true);
    for (int32_t i = 0; i < amountToSpawn; ++i) Spawn();
}

void SpawnPrefabOnStart::Spawn() {
    // Before Start has set OP there is no pool to ask, and the call places nothing.
    if (prefab) PlaceFrom(OP.get(), prefab->name, transform()->position());
}

void DropPrefabOverTime::Start() {
    OP = ObjectPooler::SharedInstance;
    if (!OP || !prefab) return;
    OP->AddObject(prefab->name, prefab.get(), 5, true);
    Drop();
    // The first copy drops at once and the timer adds the rest: a timeToDrop of 2 drops at 0, 2
    // and 4 seconds. Zero or less leaves just the first.
    if (timeToDrop > 0) InvokeRepeating([this] { Drop(); }, timeToDrop, timeToDrop);
}

void DropPrefabOverTime::Drop() {
    if (prefab) PlaceFrom(OP.get(), prefab->name, transform()->position());
}

void SpawnOnCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->tag.find(hitTag) == std::string::npos) return;
    // Fetched at the first matching collision, and tried again at later ones while it is still
    // missing.
    if (!OP) OP = ObjectPooler::SharedInstance;
    // Each contact point gets its own copy, so a hit with two contacts places two. lastImpactFX
    // ends up as the last one placed and stays unchanged when the pool gives none.
    for (const engine::ContactPoint2D& contact : collision.contacts)
        if (engine::GameObject* fx = PlaceFrom(OP.get(), objPoolTag, {contact.point.x, contact.point.y, 0})) lastImpactFX = fx;
}

}  // namespace kelvane
