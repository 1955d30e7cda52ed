/*
 * Looks up a damage type's text colour by using its enum value as an index.
 */
#include "combat/pools/DamageTypeColors.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(DamageTypeColors, engine::Behaviour) { t.Field("byType", &DamageTypeColors::byType); }

engine::Color DamageTypeColors::ColorOf(DamageType type) const {
    // A negative value turns into a huge index and so also ends up white.
    const auto i = static_cast<size_t>(type);
    return i < byType.size() ? byType[i] : engine::Color::white();
}

}  // namespace kelvane
