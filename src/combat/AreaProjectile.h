#pragma once
// A lobbed shot: flies to a point in a fixed time while a child is raised and lowered
// to draw the arc, then lands.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace kelvane {

class AreaProjectile : public engine::Behaviour {
public:
    /// Child raised and lowered to draw the arc.
    engine::Ref<engine::Transform> lobTransform;
    /// Invoked on landing.
    engine::Event<> onTargetReached;

    /// Flies to pos over duration seconds, then invokes onTargetReached and deactivates.
    void TargetPos(engine::Vector3 pos, float duration);

    /// The arc: lob's local height goes to 2 and back over duration, and it gets a random roll.
    static void Lob(engine::Transform* lob, float duration);
};

}  // namespace kelvane
