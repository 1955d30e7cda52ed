#pragma once
// Kinds of typed damage. The names are part of notification names, so they are fixed.
#include <cstdint>
#include <string>

namespace kelvane {

enum class DamageType : int32_t { None = 0, Bullet = 1, Smite = 2, Burn = 3, Thunder = 4, Curse = 5, Glare = 6, Gale = 7, Summon = 8 };

/// The enumerator's name ("Bullet"), or "" for a value outside the list.
const std::string& DamageTypeName(DamageType type);

}  // namespace kelvane
