/*
 * Makes sure a gun component has gun data when the object is created, using the assigned gun or
 * else one on the same object.
 */
#include "player/LoadDefaultGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "player/Gun.h"

namespace kelvane::Player {

ENGINE_TYPE(LoadDefaultGun, engine::Behaviour) { t.Field("gun", &LoadDefaultGun::gun); }

void LoadDefaultGun::Awake() {
    Gun* g = gun ? gun.get() : GetComponent<Gun>();
    if (!g) {
        engine::Log::Error("LoadDefaultGun: no gun on {}", gameObject()->name);
        return;
    }
    // Gun data that is already set is kept.
    if (!g->gunData) g->LoadGun(nullptr);
}

}  // namespace kelvane::Player
