#pragma once
// Layer numbers the combat code uses for overlap queries and layer tests. Each value is
// the layer's index (not a bit mask): queries use Mask(value), layer tests compare the
// object's layer with the value.
#include <cstdint>

namespace kelvane {

class TagLayerUtil {
public:
    static inline int FogOfWar = 0;
    static inline int VisibleFog = 0;
    static inline int Pickup = 0;
    static inline int PlayerPickupper = 0;
    static inline int Player = 0;
    static inline int PlayerProjectile = 0;
    static inline int PlayerProjectileMod = 0;
    static inline int Enemy = 0;
    static inline int EnemyProjectile = 0;

    /// Looks the nine layer names up in the project settings.
    static void Init();
    /// Query mask of one layer value: 1 shifted left by (value AND 31).
    static uint32_t Mask(int layerValue) { return 1u << (static_cast<uint32_t>(layerValue) & 31u); }
};

}  // namespace kelvane
