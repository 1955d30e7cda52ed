#pragma once
// The horde benchmarks' scene: the gem field's walking player, the movement system and
// the flocking controller, and a spawner that keeps a ring of chasers coming at it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "GemField.h"
#include "enemies/HordeSpawner.h"
#include "enemies/MapData.h"
#include "enemies/ai/AIController.h"
#include "enemies/movement/MoveSystem2D.h"

namespace benchfield {

/// One kind of a horde's mix: its template and its share of the enemies.
struct MixEntry {
    const char* path;
    float share;
};

/// Builds the systems on a fresh object, the field with gems, and a spawner that keeps
/// up to `enemies` of the mix on the field (each kind its share, hp each), numPerSpawn
/// in all every step; returns the spawner.
inline kelvane::HordeSpawner* BuildHordeMix(GemField& field, int gems, int enemies, const std::vector<MixEntry>& mix, int hp,
                                            int numPerSpawn, float step) {
    engine::GameObject* systems = engine::GameObject::Create("Systems");
    auto* pool = systems->AddComponent<kelvane::ObjectPooler>();
    systems->AddComponent<kelvane::MoveSystem2D>();
    auto* ai = systems->AddComponent<kelvane::AIController>();
    ai->flockDistance = 0.9f;
    field.Build(pool, gems);
    ai->followTransform = field.player->transform();

    auto* horde = systems->AddComponent<kelvane::HordeSpawner>();
    horde->playerTransform = field.player->transform();
    horde->spawnRadius = 18.0f;
    float total = 0;
    for (const MixEntry& m : mix) total += m.share;
    std::vector<kelvane::SpawnSession> sessions;
    for (const MixEntry& m : mix) {
        kelvane::SpawnSession s;
        s.monsterPrefab = engine::AssetDatabase::LoadTemplate(m.path);
        s.HP = hp;
        s.maximum = static_cast<int>(std::lround(static_cast<float>(enemies) * m.share / total));
        s.numPerSpawn = std::max(1, static_cast<int>(std::lround(static_cast<float>(numPerSpawn) * m.share / total)));
        s.spawnCooldown = step;
        s.startTime = 0;
        s.duration = 1e9f;
        sessions.push_back(s);
    }
    horde->LoadSpawners(sessions);
    return horde;
}

/// A horde of chasers only.
inline kelvane::HordeSpawner* BuildHorde(GemField& field, int gems, int enemies, int hp, int numPerSpawn, float step) {
    return BuildHordeMix(field, gems, enemies, {{"templates/ChaserEnemy.json", 1.0f}}, hp, numPerSpawn, step);
}

}  // namespace benchfield
