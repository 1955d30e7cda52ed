#include "combat/pools/DamageType.h"

#include <array>

#include "engine/reflect/Reflect.h"

namespace kelvane {

#define KELVANE_DAMAGE_TYPE_ENTRY(name) {#name, DamageType::name},
ENGINE_ENUM(DamageType, {KELVANE_DAMAGE_TYPES(KELVANE_DAMAGE_TYPE_ENTRY)});
#undef KELVANE_DAMAGE_TYPE_ENTRY

const std::string& DamageTypeName(DamageType type) {
    // Local, so other files' static set-up may already ask for a name.
#define KELVANE_DAMAGE_TYPE_NAME(name) #name,
    static const std::array<std::string, kDamageTypeCount> names = {KELVANE_DAMAGE_TYPES(KELVANE_DAMAGE_TYPE_NAME)};
#undef KELVANE_DAMAGE_TYPE_NAME
    static const std::string none;
    auto i = static_cast<int>(type);
    return i >= 0 && i < kDamageTypeCount ? names[static_cast<size_t>(i)] : none;
}

}  // namespace kelvane
