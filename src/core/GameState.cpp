#include "core/GameState.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(GameState, State) {}

void GameState::Awake() { owner = GetComponentInParent<GameController>(); }

}  // namespace kelvane
