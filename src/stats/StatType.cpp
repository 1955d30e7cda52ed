/*
 * Registers the stat enumeration with the engine's reflection, pairing each enumerator with a
 * string of the same spelling. StatChange and StatModTransformScale register fields of this type.
 */
#include "stats/StatType.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

// Keep this list in step with the enum when a stat is added. Count is listed as well, though it is
// the size of the StatsHolder table and not a stat; looking it up there logs an error and yields
// the scratch modifier.
ENGINE_ENUM(StatType, {{"FireRate", StatType::FireRate},
                       {"ReloadRate", StatType::ReloadRate},
                       {"MaxAmmo", StatType::MaxAmmo},
                       {"BulletDamage", StatType::BulletDamage},
                       {"SummonDamage", StatType::SummonDamage},
                       {"SummonAttackSpeed", StatType::SummonAttackSpeed},
                       {"Projectiles", StatType::Projectiles},
                       {"ProjectileSpeed", StatType::ProjectileSpeed},
                       {"ProjectileSize", StatType::ProjectileSize},
                       {"Knockback", StatType::Knockback},
                       {"MoveSpeed", StatType::MoveSpeed},
                       {"WalkSpeed", StatType::WalkSpeed},
                       {"Spread", StatType::Spread},
                       {"Bounce", StatType::Bounce},
                       {"Piercing", StatType::Piercing},
                       {"MaxHP", StatType::MaxHP},
                       {"CharacterSize", StatType::CharacterSize},
                       {"PickupRange", StatType::PickupRange},
                       {"VisionRange", StatType::VisionRange},
                       {"Dodge", StatType::Dodge},
                       {"DodgeCapMod", StatType::DodgeCapMod},
                       {"Count", StatType::Count}});

}  // namespace kelvane
