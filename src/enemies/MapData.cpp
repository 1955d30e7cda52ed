#include "enemies/MapData.h"

#include "engine/core/ResetRegistry.h"
#include "engine/reflect/Reflect.h"
#include "frontend/LocalizationSystem.h"

namespace kelvane {

ENGINE_TYPE(SpawnSession, void) {
    t.Field("monsterPrefab", &SpawnSession::monsterPrefab)
        .Field("HP", &SpawnSession::HP)
        .Field("maximum", &SpawnSession::maximum)
        .Field("numPerSpawn", &SpawnSession::numPerSpawn)
        .Field("spawnCooldown", &SpawnSession::spawnCooldown)
        .Field("startTime", &SpawnSession::startTime)
        .Field("duration", &SpawnSession::duration)
        .Field("isElite", &SpawnSession::isElite);
}

ENGINE_TYPE(BossSpawn, void) {
    t.Field("maxHP", &BossSpawn::maxHP)
        .Field("bossPrefab", &BossSpawn::bossPrefab)
        .Field("timeToSpawn", &BossSpawn::timeToSpawn)
        .Field("spawnPosition", &BossSpawn::spawnPosition)
        .Field("dontSpawnArena", &BossSpawn::dontSpawnArena)
        .Field("killAllOnSpawn", &BossSpawn::killAllOnSpawn);
}

ENGINE_TYPE(MapData, engine::Asset) {
    t.Field("nameStringID", &MapData::nameStringID)
        .Field("descriptionStringID", &MapData::descriptionStringID)
        .Field("mapPrefab", &MapData::mapPrefab)
        .Field("achievementsDisabled", &MapData::achievementsDisabled)
        .Field("darknessDisabled", &MapData::darknessDisabled)
        .Field("runesDisabled", &MapData::runesDisabled)
        .Field("numPowerupsRepeat", &MapData::numPowerupsRepeat)
        .Field("timeLimit", &MapData::timeLimit)
        .Field("spawnSessions", &MapData::spawnSessions)
        .Field("bossSpawns", &MapData::bossSpawns)
        .Field("endless", &MapData::endless)
        .Field("endlessLoopTime", &MapData::endlessLoopTime)
        .Field("endlessSpawnSessions", &MapData::endlessSpawnSessions)
        .Field("endlessBossSpawn", &MapData::endlessBossSpawn);
}

std::string SpawnSession::monsterTag() const {
    const engine::GameObject* m = monsterPrefab.get();
    return m ? m->name : std::string();
}

std::string MapData::nameString() const { return LocalizationSystem::GetLocalizedValue(nameStringID.key); }

std::string MapData::description() const { return LocalizationSystem::GetLocalizedValue(descriptionStringID.key); }

ENGINE_RESET(SelectedMap, MapData);

}  // namespace kelvane
