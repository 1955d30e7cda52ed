#pragma once
// Kinds of typed damage. The names are part of notification names, so they are fixed.
#include <cstdint>
#include <string>

namespace kelvane {

// The one list of damage types: the enum (values from 0 in this order), its names in
// content and the notification names are all made from it.
#define KELVANE_DAMAGE_TYPES(X) X(None) X(Bullet) X(Smite) X(Burn) X(Thunder) X(Curse) X(Glare) X(Gale) X(Summon)

#define KELVANE_DAMAGE_TYPE_ENUMERATOR(name) name,
enum class DamageType : int32_t { KELVANE_DAMAGE_TYPES(KELVANE_DAMAGE_TYPE_ENUMERATOR) };
#undef KELVANE_DAMAGE_TYPE_ENUMERATOR

#define KELVANE_DAMAGE_TYPE_ONE(name) +1
/// How many damage types there are; their values run from 0 to one less.
inline constexpr int kDamageTypeCount = 0 KELVANE_DAMAGE_TYPES(KELVANE_DAMAGE_TYPE_ONE);
#undef KELVANE_DAMAGE_TYPE_ONE

/// The enumerator's name ("Bullet"), or "" for a value outside the list.
const std::string& DamageTypeName(DamageType type);

}  // namespace kelvane
