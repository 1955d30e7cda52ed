/*
 * Chooses the scene a retry loads: the active one by name, or "Battle" if there is none or its
 * name is empty.
 */
#include "core/run/TransitionToRetryState.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(TransitionToRetryState, LeaveRunState) {}

std::string TransitionToRetryState::NextScene() const {
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active && !active->name().empty() ? active->name() : "Battle";
}

}  // namespace kelvane
