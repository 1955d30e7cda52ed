/*
 * Finds enemies in two independent ways. The closest search walks the AI controller's registry,
 * while the random search gathers objects by tag and draws from them until one fits the box.
 */
#include "combat/EnemyFinder.h"

#include <cmath>
#include <limits>
#include <vector>

#include "enemies/ai/AIComponent.h"
#include "enemies/ai/AIController.h"
#include "engine/core/Random.h"

namespace kelvane {

engine::GameObject* EnemyFinder::GetClosestEnemy(engine::Vector2 center, const AIComponent* exclude) {
    // The registry itself rather than its copy: bounces call this per hit.
    engine::GameObject* best = nullptr;
    // Starting at infinity lets the first active enemy win. Squared distances rank the same as
    // real ones and need no square root.
    float bestSqr = std::numeric_limits<float>::infinity();
    for (AIComponent* ai : AIController::aiComponents) {
        if (!ai || ai == exclude) continue;
        engine::GameObject* go = ai->gameObject();
        if (!go->activeInHierarchy()) continue;
        const float sqr = (engine::Vector2(go->transform()->position()) - center).sqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = go;
        }
    }
    return best;
}

engine::GameObject* EnemyFinder::GetRandomEnemy(engine::Vector2 center, engine::Vector2 range) {
    std::vector<engine::GameObject*> candidates = engine::GameObject::FindGameObjectsWithTag("Enemy");
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("EnemyChampion")) candidates.push_back(go);
    // Draw, and drop each miss, until one lies inside the box or none are left.
    while (!candidates.empty()) {
        const int i = engine::Random::Range(0, static_cast<int>(candidates.size()));
        engine::GameObject* go = candidates[static_cast<size_t>(i)];
        const engine::Vector3 p = go->transform()->position();
        if (std::abs(p.x - center.x) < range.x && std::abs(p.y - center.y) < range.y) return go;
        // The last entry fills the gap, so a miss is never drawn again and the loop ends: missing
        // on A in A, B, C leaves C, B.
        candidates[static_cast<size_t>(i)] = candidates.back();
        candidates.pop_back();
    }
    return nullptr;
}

}  // namespace kelvane
