/*
 * Start registers the prefab with the shared pool under the prefab's own name, and OnDisable takes
 * a copy by that same name and places it at the projectile's last position.
 */
#include "combat/SpawnOnDisableProjectile.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(SpawnOnDisableProjectile, Projectile) { t.Field("prefab", &SpawnOnDisableProjectile::prefab); }

void SpawnOnDisableProjectile::Start() {
    OP = ObjectPooler::SharedInstance;
    if (OP && prefab) {
        OP->AddObject(prefab->name, prefab.get(), 100, true);
        isInitialized = true;
    }
}

void SpawnOnDisableProjectile::OnDisable() {
    // isInitialized stays false until Start has registered the prefab, so a projectile disabled
    // before that leaves nothing.
    if (isSecondary || !isInitialized) return;
    // Tearing a scene down leaves nothing behind.
    if (engine::Application::quitRequested() || engine::Runtime::Get().sceneLoadPending() || IsDestroying()) return;
    ObjectPooler* pool = OP.get();
    engine::GameObject* tpl = prefab.get();
    if (!pool || !tpl) return;
    engine::GameObject* copy = pool->GetPooledObject(tpl->name);
    if (!copy) return;
    copy->transform()->SetPosition(transform()->position());
    copy->SetActive(true);
}

}  // namespace kelvane
