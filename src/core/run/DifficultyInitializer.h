#pragma once
// Puts the chosen darkness onto the run on the battle scene's first frame: the levels
// up to the loadout's one, when a map was chosen and it allows darkness.
#include "engine/core/Component.h"

namespace kelvane {

class BossSpawner;
class DifficultyModList;
class GameController;
class HordeSpawner;

class DifficultyInitializer : public engine::Behaviour {
public:
    engine::Ref<HordeSpawner> hordeSpawner;
    engine::Ref<BossSpawner> bossSpawner;
    engine::Ref<GameController> gameController;
    DifficultyModList* modList = nullptr;

    /// The darkness this run is played at: the loadout's level when a map was chosen and
    /// allows darkness, else -1 (a run without a chosen map has none).
    static int RunLevel();

    /// Levels 0..diffLevel, in order; a negative level applies nothing.
    void ApplyDifficulty(int diffLevel);
    void Start() override;
};

}  // namespace kelvane
