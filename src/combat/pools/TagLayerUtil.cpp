/*
 * Fills the shared layer numbers from the project settings by name. Init has to run before the
 * values are used, since each field starts at 0, which is itself a layer index. The fields are
 * also registered with the reset registry.
 */
#include "combat/pools/TagLayerUtil.h"

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/ResetRegistry.h"

namespace kelvane {

namespace {
int Lookup(const char* name) {
    int layer = engine::LayerMask::NameToLayer(name);
    // A missing layer only logs a warning: the negative number is still returned and Init stores
    // it.
    if (layer < 0) engine::Log::Warning("TagLayerUtil: the project settings have no layer named '{}'", name);
    return layer;
}
}  // namespace

void TagLayerUtil::Init() {
    FogOfWar = Lookup("FogOfWar");
    VisibleFog = Lookup("VisibleFog");
    Pickup = Lookup("Pickup");
    PlayerPickupper = Lookup("PlayerPickupper");
    Player = Lookup("Player");
    PlayerProjectile = Lookup("PlayerProjectile");
    PlayerProjectileMod = Lookup("PlayerProjectileMod");
    Enemy = Lookup("Enemy");
    EnemyProjectile = Lookup("EnemyProjectile");
}

ENGINE_RESET(TagLayerUtil, FogOfWar);
ENGINE_RESET(TagLayerUtil, VisibleFog);
ENGINE_RESET(TagLayerUtil, Pickup);
ENGINE_RESET(TagLayerUtil, PlayerPickupper);
ENGINE_RESET(TagLayerUtil, Player);
ENGINE_RESET(TagLayerUtil, PlayerProjectile);
ENGINE_RESET(TagLayerUtil, PlayerProjectileMod);
ENGINE_RESET(TagLayerUtil, Enemy);
ENGINE_RESET(TagLayerUtil, EnemyProjectile);

}  // namespace kelvane
