#pragma once
// Sets up the run from the chosen map on the scene's first frame: the horde's sessions,
// the bosses, the endless loop and the scenery.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace kelvane {

class BossSpawner;
class GameTimer;
class HordeSpawner;
class MapData;

class MapInitializer : public engine::Behaviour {
public:
    /// The map the current run was built from (the selected one or the default).
    static inline MapData* mapInUse = nullptr;

    engine::Ref<HordeSpawner> hordeSpawner;
    engine::Ref<BossSpawner> bossSpawner;
    /// Used when no map was selected.
    MapData* defaultMap = nullptr;
    /// The run timer; the scene's one timer when not set.
    engine::Ref<GameTimer> gameTimer;
    /// Set once the endless loop has started its first scaled cycle.
    int endlessCycle() const { return _cycle; }

    /// The map this run is built from: the one in use once set up, else the selected
    /// one, else the scene's default; none outside a run scene.
    static MapData* MapForThisRun();

    void Start() override;

private:
    engine::Routine EndlessLoop(MapData* map);
    int _cycle = 0;
};

}  // namespace kelvane
