/*
 * Works out the run's darkness level and hands it, with the objects it may alter, to the modifier
 * list. Start does this once, and ApplyDifficulty can also be called with a chosen level.
 */
#include "core/run/DifficultyInitializer.h"

#include "core/run/GameController.h"
#include "enemies/BossSpawner.h"
#include "enemies/DifficultyModifier.h"
#include "enemies/HordeSpawner.h"
#include "enemies/MapData.h"
#include "engine/reflect/Reflect.h"
#include "meta/Loadout.h"
#include "player/PlayerXP.h"

namespace kelvane {

ENGINE_TYPE(DifficultyInitializer, engine::Behaviour) {
    t.Field("hordeSpawner", &DifficultyInitializer::hordeSpawner)
        .Field("bossSpawner", &DifficultyInitializer::bossSpawner)
        .Field("gameController", &DifficultyInitializer::gameController)
        .Field("modList", &DifficultyInitializer::modList);
}

int DifficultyInitializer::RunLevel() {
    const MapData* map = SelectedMap::MapData;
    // The check for a chosen map comes first, as the flag is read through its pointer.
    if (!map || map->darknessDisabled) return -1;
    return Loadout::difficultyLevel;
}

void DifficultyInitializer::ApplyDifficulty(int diffLevel) {
    if (!modList) return;
    DifficultyGameTarget game;
    if (GameController* gc = gameController.get()) {
        // The address is passed, not the value, so a modifier can change the controller's own card
        // count; without a controller the target keeps its defaults.
        game.numPowerupChoices = &gc->numPowerupChoices;
        game.playerXP = gc->playerXP.get();
    }
    modList->Apply(diffLevel, hordeSpawner.get(), bossSpawner.get(), game);
}

void DifficultyInitializer::Start() { ApplyDifficulty(RunLevel()); }

}  // namespace kelvane
