/*
 * Holds the table through which StatChange::Describe finds the localization key for a stat.
 */
#include "stats/StatLabels.h"

namespace kelvane {

// Has a row for each stat below Count. A new StatType needs one too, or its description line has
// no name. The map is built during static initialization, so static initializers in other source
// files must not rely on it being filled.
const std::map<StatType, std::string> StatLabels::Labels = {
    {StatType::FireRate, "fire_rate_label"},
    {StatType::ReloadRate, "reload_rate_label"},
    {StatType::MaxAmmo, "max_ammo_label"},
    {StatType::BulletDamage, "bullet_damage_label"},
    {StatType::SummonDamage, "summon_damage_label"},
    {StatType::SummonAttackSpeed, "summon_attack_speed_label"},
    {StatType::Projectiles, "projectiles_label"},
    {StatType::ProjectileSpeed, "projectile_speed_label"},
    {StatType::ProjectileSize, "projectile_size_label"},
    {StatType::Knockback, "knockback_label"},
    {StatType::MoveSpeed, "move_speed_label"},
    {StatType::WalkSpeed, "walk_speed_label"},
    {StatType::Spread, "spread_label"},
    {StatType::Bounce, "bounce_label"},
    {StatType::Piercing, "piercing_label"},
    {StatType::MaxHP, "max_hp_label"},
    {StatType::CharacterSize, "character_size_label"},
    {StatType::PickupRange, "pickup_range_label"},
    {StatType::VisionRange, "vision_range_label"},
    {StatType::Dodge, "dodge_label"},
    {StatType::DodgeCapMod, "dodge_cap_label"},
};

}  // namespace kelvane
