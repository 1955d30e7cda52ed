#include "enemies/MapData.h"

#include "engine/core/ResetRegistry.h"
#include "engine/reflect/Reflect.h"
#include "frontend/localization/LocalizationSystem.h"

namespace kelvane {

ENGINE_TYPE(SpawnSession, void) {
    t.Field("monsterPrefab", &SpawnSession::monsterPrefab)
        .Field("HP", &SpawnSession::HP, engine::FieldRange::Between(1, 100000000))
        .Field("maximum", &SpawnSession::maximum, engine::FieldRange::Between(0, 2000))
        .Field("numPerSpawn", &SpawnSession::numPerSpawn, engine::FieldRange::Between(0, 500))
        .Field("spawnCooldown", &SpawnSession::spawnCooldown, engine::FieldRange::AtLeast(0))
        .Field("startTime", &SpawnSession::startTime, engine::FieldRange::AtLeast(0))
        .Field("duration", &SpawnSession::duration, engine::FieldRange::AtLeast(0))
        .Field("isElite", &SpawnSession::isElite);
}

ENGINE_TYPE(BossSpawn, void) {
    t.Field("maxHP", &BossSpawn::maxHP, engine::FieldRange::Between(0, 1000000000))
        .Field("bossPrefab", &BossSpawn::bossPrefab)
        .Field("timeToSpawn", &BossSpawn::timeToSpawn, engine::FieldRange::AtLeast(0))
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
        .Field("numPowerupsRepeat", &MapData::numPowerupsRepeat, engine::FieldRange::AtLeast(0))
        .Field("timeLimit", &MapData::timeLimit, engine::FieldRange::AtLeast(0))
        .Field("spawnSessions", &MapData::spawnSessions)
        .Field("bossSpawns", &MapData::bossSpawns)
        .Field("endless", &MapData::endless)
        .Field("endlessLoopTime", &MapData::endlessLoopTime, engine::FieldRange::AtLeast(0))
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
