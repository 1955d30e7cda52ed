#include "combat/pools/TagLayerUtil.h"

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"

namespace kelvane {

namespace {
int Lookup(const char* name) {
    int layer = engine::LayerMask::NameToLayer(name);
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

}  // namespace kelvane
