#pragma once
// Pushes what this object hits: the other mover's velocity is replaced by a shove away
// along this object's own travel (or away from it, for unmoving harm).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kelvane {

class MoveComponent2D;

class Knockback : public engine::Behaviour {
public:
    /// Speed given to the pushed mover, world units per second.
    float knockbackForce = 0.0f;
    /// Push knockback-immune movers too.
    bool ignoreKBImmune = false;
    /// This object's own mover, taken on creation; none for explosions and other unmoving harm.
    engine::Ref<MoveComponent2D> myMove;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    /// Trigger bullets and explosions push the same way.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Push(engine::GameObject* other);
};

}  // namespace kelvane
