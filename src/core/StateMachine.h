#pragma once
// A machine whose states are components of its own scene object; exactly one of them
// (or none) is current.
#include "core/State.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kelvane {

class StateMachine : public engine::Behaviour {
public:
    /// The active state, or null (also once that state has been destroyed).
    virtual State* CurrentState() const { return _currentState.get(); }
    /// Same as Transition(value).
    virtual void SetCurrentState(State* value) { Transition(value); }

    /// The state component of type T on this object, added if there is none yet.
    template <class T>
    T* GetState() {
        if (T* existing = GetComponent<T>()) return existing;
        return gameObject()->AddComponent<T>();
    }

    /// Makes the state of type T current.
    template <class T>
    void ChangeState() {
        SetCurrentState(GetState<T>());
    }

    /// Exits the current state, stores value, then enters it. The new state is stored
    /// before Enter runs, so an Enter that changes state again wins.
    virtual void Transition(State* value);

private:
    engine::Ref<State> _currentState;
};

}  // namespace kelvane
