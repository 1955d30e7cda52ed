/*
 * Builds the run from one map: the selected map wins, otherwise the scene's default. Start records
 * that choice in the static mapInUse, which MapForThisRun then reports ahead of anything else. A
 * timed map loads its sessions and bosses once, while an endless one leaves all loading to the
 * EndlessLoop coroutine, which raises the spawners' multipliers before each reload. The powerup
 * pool and the scenery are set up the same way for both kinds.
 */
#include "enemies/MapInitializer.h"

#include "core/GameTimer.h"
#include "enemies/BossSpawner.h"
#include "enemies/HordeSpawner.h"
#include "enemies/MapData.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "powerups/PowerupGenerator.h"

namespace kelvane {

ENGINE_TYPE(MapInitializer, engine::Behaviour) {
    t.Field("hordeSpawner", &MapInitializer::hordeSpawner)
        .Field("bossSpawner", &MapInitializer::bossSpawner)
        .Field("defaultMap", &MapInitializer::defaultMap)
        .Field("gameTimer", &MapInitializer::gameTimer);
}

// Until Start has run, mapInUse is empty and the same selected-then-default order is applied here,
// so early callers get the map that Start will pick.
MapData* MapInitializer::MapForThisRun() {
    if (mapInUse) return mapInUse;
    if (SelectedMap::MapData) return SelectedMap::MapData;
    if (MapInitializer* init = engine::FindObjectOfType<MapInitializer>()) return init->defaultMap;
    return nullptr;
}

void MapInitializer::Start() {
    MapData* map = SelectedMap::MapData ? SelectedMap::MapData : defaultMap;
    mapInUse = map;
    if (!map) {
        engine::Log::Error("MapInitializer: no map selected and no default map on {}", gameObject()->name);
        return;
    }
    GameTimer* timer = gameTimer ? gameTimer.get() : GameTimer::SharedInstance.get();
    // An endless map's timeLimit is not passed to the timer; EndlessLoop uses it as the delay
    // before the first scaled cycle.
    if (map->endless) {
        StartCoroutine(EndlessLoop(map));
        if (timer) timer->endless = true;
    } else {
        if (HordeSpawner* h = hordeSpawner.get()) h->LoadSpawners(map->AllSpawnSessions());
        if (BossSpawner* b = bossSpawner.get()) b->LoadSpawners(map->bossSpawns);
        if (timer) timer->timeLimit = map->timeLimit;
    }
    if (PowerupSystem::PowerupGenerator* generator = PowerupSystem::PowerupGenerator::Instance.get())
        generator->InitPowerupPool(map->numPowerupsRepeat);
    if (engine::GameObject* scenery = map->mapPrefab.get()) engine::Instantiate(scenery);
}

// With timeLimit 600 and endlessLoopTime 300, the scaled cycles start at 600, 900 and 1200
// seconds.
engine::Routine MapInitializer::EndlessLoop(MapData* map) {
    HordeSpawner* horde = hordeSpawner.get();
    BossSpawner* boss = bossSpawner.get();
    if (horde) horde->LoadSpawners(map->AllSpawnSessions());
    if (boss) boss->LoadSpawners(map->bossSpawns);
    co_await engine::WaitForSeconds(map->timeLimit);
    int cycle = 1;
    for (;;) {
        _cycle = cycle;
        // Fetched again after each wait, because a raw pointer held across the suspension could
        // outlive its object.
        horde = hordeSpawner.get();
        boss = bossSpawner.get();
        const float c = static_cast<float>(cycle);
        if (horde) {
            // Replaces whatever the difficulty set before.
            horde->healthMultiplier = c * c * c + 1.0f;
            // Elites grow with the square, the rest with the cube: cycles 1, 2 and 3 give 2, 5 and
            // 10 here against 2, 9 and 28 above.
            horde->eliteHealthMultiplier = c * c + 1.0f;
            horde->speedMultiplier += 0.2f;
        }
        if (boss) {
            // Boss scaling adds to the current value, so a difficulty setting is kept: 1.5 becomes
            // 4.5, then 7.5.
            boss->healthMultiplier += 3.0f;
            boss->cooldownRate += 0.25f;
        }
        if (horde) horde->LoadSpawners(map->AllEndlessSpawnSessions());
        if (boss) boss->LoadSpawners(map->endlessBossSpawn);
        cycle += 1;
        co_await engine::WaitForSeconds(map->endlessLoopTime);
    }
}

ENGINE_RESET(MapInitializer, mapInUse);

}  // namespace kelvane
