#pragma once
// The horde benchmarks' scene: the gem field's walking player, the movement system and
// the flocking controller, and a spawner that keeps a ring of chasers coming at it.
#include "GemField.h"
#include "enemies/HordeSpawner.h"
#include "enemies/MapData.h"
#include "enemies/ai/AIController.h"
#include "enemies/movement/MoveSystem2D.h"

namespace benchfield {

/// Builds the systems on a fresh object, the field with gems, and a spawner of up to
/// `enemies` chasers of hp each, numPerSpawn at a time every step; returns the spawner.
inline kelvane::HordeSpawner* BuildHorde(GemField& field, int gems, int enemies, int hp, int numPerSpawn, float step) {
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
    kelvane::SpawnSession s;
    s.monsterPrefab = engine::AssetDatabase::LoadTemplate("templates/ChaserEnemy.json");
    s.HP = hp;
    s.maximum = enemies;
    s.numPerSpawn = numPerSpawn;
    s.spawnCooldown = step;
    s.startTime = 0;
    s.duration = 1e9f;
    horde->LoadSpawners({s});
    return horde;
}

}  // namespace benchfield
