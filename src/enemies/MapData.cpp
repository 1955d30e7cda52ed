/*
 * Registers the map data with its allowed ranges and builds the session lists a run plays. A map
 * can hold sessions of its own and refer to shared sets; both are merged into one flat list, where
 * each shared session is shifted in time and scaled in health for that use. The merge works on
 * copies and is redone at every call, so the assets stay as authored.
 */
#include "enemies/MapData.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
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

ENGINE_TYPE(SpawnSessionSet, engine::Asset) { t.Field("spawnSessions", &SpawnSessionSet::spawnSessions); }

ENGINE_TYPE(SpawnSessionSetUse, void) {
    // The offset can only delay a set, and the scale stays above zero.
    t.Field("set", &SpawnSessionSetUse::set)
        .Field("startOffset", &SpawnSessionSetUse::startOffset, engine::FieldRange::AtLeast(0))
        .Field("hpScale", &SpawnSessionSetUse::hpScale, engine::FieldRange::Between(0.01, 1000));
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
        .Field("endlessBossSpawn", &MapData::endlessBossSpawn)
        .Field("sharedSessions", &MapData::sharedSessions)
        .Field("endlessSharedSessions", &MapData::endlessSharedSessions)
        .Field("music", &MapData::music);
}

namespace {
// Returns the map's own sessions first, then those of each set in the order of its use. The list
// argument serves only to name the field in the error message.
std::vector<SpawnSession> WithShared(const MapData& map, const std::vector<SpawnSession>& own,
                                     const std::vector<SpawnSessionSetUse>& uses, const char* list) {
    std::vector<SpawnSession> all = own;
    for (size_t i = 0; i < uses.size(); ++i) {
        const SpawnSessionSetUse& use = uses[i];
        // A use without a set is reported with its map, field and index, then skipped, so the
        // remaining sets still load.
        if (!use.set) {
            engine::Log::Error("Map '{}': {}[{}] names no spawn session set", map.name, list, i);
            continue;
        }
        // Taken by value on purpose: the set may be used by several maps, or twice by one, and
        // changing its sessions in place would add up the offsets and scales.
        for (SpawnSession s : use.set->spawnSessions) {
            // Moves the whole session without changing its length: a start of 30 s with an offset
            // of 120 s becomes 150 s.
            s.startTime += use.startOffset;
            // The fraction is cut off, so 25 HP at 1.5 gives 37. The floor of 1 catches weak
            // monsters with small scales: 3 HP at 0.1 would otherwise become 0.
            s.HP = std::max(1, static_cast<int32_t>(static_cast<float>(s.HP) * use.hpScale));
            all.push_back(s);
        }
    }
    return all;
}
}  // namespace

std::vector<SpawnSession> MapData::AllSpawnSessions() const {
    return WithShared(*this, spawnSessions, sharedSessions, "sharedSessions");
}

// Same merge over the endless lists; start times and offsets are handled alike.
std::vector<SpawnSession> MapData::AllEndlessSpawnSessions() const {
    return WithShared(*this, endlessSpawnSessions, endlessSharedSessions, "endlessSharedSessions");
}

// The prefab's name doubles as the pool key, so prefabs with equal names would share a pool and a
// live count.
std::string SpawnSession::monsterTag() const {
    const engine::GameObject* m = monsterPrefab.get();
    return m ? m->name : std::string();
}

// Looked up at each call instead of being stored, so the text is not tied to the language in use
// when the map was loaded.
std::string MapData::nameString() const { return LocalizationSystem::GetLocalizedValue(nameStringID.key); }

std::string MapData::description() const { return LocalizationSystem::GetLocalizedValue(descriptionStringID.key); }

ENGINE_RESET(SelectedMap, MapData);

}  // namespace kelvane
