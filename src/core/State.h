#pragma once
// Base of every state of a StateMachine. States live as components on the machine's
// own object and keep their fields between visits.
#include "engine/core/Component.h"

namespace kelvane {

class State : public engine::Behaviour {
public:
    /// Called when the machine switches to this state; switch listeners on here.
    virtual void Enter() {}
    /// Called when the machine leaves this state; switch off what Enter switched on.
    virtual void Exit() {}
};

}  // namespace kelvane
