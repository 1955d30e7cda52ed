/*
 * Trigger and collision exits both end in Left, which deactivates the leaving object if its tag
 * qualifies.
 */
#include "enemies/DespawnRange.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(DespawnRange, engine::Behaviour) {}

// Matches parts of the tag, case-sensitively: "Enemy" or "EnemyFast" qualifies, while
// "EnemyChampion" and "PassiveEnemy" don't. A new enemy tag is therefore recycled unless it
// contains one of the two exceptions.
bool DespawnRange::ShouldDespawn(const std::string& tag) {
    return tag.find("Enemy") != std::string::npos && tag.find("Champion") == std::string::npos &&
           tag.find("Passive") == std::string::npos;
}

void DespawnRange::Left(engine::GameObject* other) {
    if (other && ShouldDespawn(other->tag)) other->SetActive(false);
}

void DespawnRange::OnTriggerExit2D(engine::Collider2D* other) {
    if (other) Left(other->gameObject());
}

void DespawnRange::OnCollisionExit2D(const engine::Collision2D& collision) { Left(collision.gameObject); }

}  // namespace kelvane
