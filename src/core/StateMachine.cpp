/*
 * Registers both types and carries out the switch between states.
 */
#include "core/StateMachine.h"

#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(State, engine::Behaviour) {}
ENGINE_TYPE(StateMachine, engine::Behaviour) {}

void StateMachine::Transition(State* value) {
    State* current = _currentState.get();
    // Asking for the state that is already current runs neither Exit nor Enter.
    if (value == current) return;
    if (current) current->Exit();
    _currentState = value;
    if (value) value->Enter();
}

}  // namespace kelvane
