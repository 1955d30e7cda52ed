#pragma once
// A map as the designers author it: the horde's timed spawn sessions, the bosses and
// their arrival times, the run's length and the optional endless loop.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/reflect/Asset.h"
#include "frontend/localization/LocalizedString.h"

namespace engine {
class AudioClip;
}

namespace kelvane {

struct SpawnSession {
    /// Enemy template; its name is the pool tag.
    engine::Ref<engine::GameObject> monsterPrefab;
    /// Base maximum HP of each spawned enemy.
    int32_t HP = 1;
    /// A batch goes out only while fewer than this many copies are active.
    int32_t maximum = 0;
    /// Enemies per batch before the spawn-rate multiplier.
    int32_t numPerSpawn = 0;
    float spawnCooldown = 0.0f;
    /// Seconds after loading before the session becomes active.
    float startTime = 0.0f;
    /// Seconds the session stays active.
    float duration = 0.0f;
    bool isElite = false;
    /// Countdown to the next batch while active.
    float timer = 0.0f;

    /// The pool tag: the template's name, or empty without one.
    std::string monsterTag() const;
};

struct BossSpawn {
    int32_t maxHP = 0;
    /// Boss template; its name is the pool tag.
    engine::Ref<engine::GameObject> bossPrefab;
    /// Seconds after loading until the boss arrives.
    float timeToSpawn = 0.0f;
    /// Offset from the player's position.
    engine::Vector3 spawnPosition;
    bool dontSpawnArena = false;
    /// Kill everything tagged "Enemy" when the boss arrives.
    bool killAllOnSpawn = false;
};

/// Sessions written once and used by several maps (a night's opening, its late horde).
class SpawnSessionSet : public engine::Asset {
public:
    std::vector<SpawnSession> spawnSessions;
};

/// A map's use of a shared set: its sessions start `startOffset` seconds later than
/// written and their HP is scaled by `hpScale`.
struct SpawnSessionSetUse {
    SpawnSessionSet* set = nullptr;
    float startOffset = 0.0f;
    float hpScale = 1.0f;
};

class MapData : public engine::Asset {
public:
    LocalizedString nameStringID;
    LocalizedString descriptionStringID;
    /// The map's scenery, created once per run.
    engine::Ref<engine::GameObject> mapPrefab;
    /// Carried by the map; the run does not consult it.
    bool achievementsDisabled = false;
    bool darknessDisabled = false;
    bool runesDisabled = false;
    /// Handed to the powerup generator when its pool is built.
    int32_t numPowerupsRepeat = 1;
    /// Seconds of the run; on endless maps the time before the endless loop starts.
    float timeLimit = 0.0f;
    std::vector<SpawnSession> spawnSessions;
    std::vector<BossSpawn> bossSpawns;
    bool endless = false;
    /// Period of the endless loop in seconds.
    float endlessLoopTime = 0.0f;
    /// Loaded again at every endless cycle.
    std::vector<SpawnSession> endlessSpawnSessions;
    std::vector<BossSpawn> endlessBossSpawn;
    /// Shared sets loaded with the map's own sessions, and at every endless cycle.
    std::vector<SpawnSessionSetUse> sharedSessions;
    std::vector<SpawnSessionSetUse> endlessSharedSessions;
    /// The night's music; none keeps the scene's battle music.
    engine::AudioClip* music = nullptr;

    /// The map's own sessions followed by those of its shared sets. An entry that names
    /// no set is an error, logged with the map's name, and contributes nothing.
    std::vector<SpawnSession> AllSpawnSessions() const;
    std::vector<SpawnSession> AllEndlessSpawnSessions() const;

    std::string nameString() const;
    std::string description() const;
};

/// The map picked on the title screens; none means the scene's default map.
struct SelectedMap {
    static inline kelvane::MapData* MapData = nullptr;
};

}  // namespace kelvane
