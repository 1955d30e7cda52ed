/*
 * Presses the configured control through the input system's script when the application runs
 * headless, and does nothing in a normal run.
 */
#include "player/HoldFireWhenHeadless.h"

#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Reflect.h"

namespace kelvane::Player {

ENGINE_TYPE(HoldFireWhenHeadless, engine::Behaviour) { t.Field("controlPath", &HoldFireWhenHeadless::controlPath); }

void HoldFireWhenHeadless::Start() {
    if (engine::Application::headless()) engine::InputSystem::Get().script().Press(controlPath);
}

}  // namespace kelvane::Player
