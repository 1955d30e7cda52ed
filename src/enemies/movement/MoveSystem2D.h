#pragma once
// Moves every registered mover once per physics step: drag first, then the body goes
// to its position plus velocity times the step.
#include <vector>

#include "combat/pools/ObjectPooler.h"
#include "engine/core/Component.h"

namespace kelvane {

class MoveComponent2D;

class MoveSystem2D : public engine::Behaviour {
public:
    /// Every mover that has started and not been destroyed, active or not.
    static inline std::vector<MoveComponent2D*> moveComponents;
    engine::Ref<ObjectPooler> OP;

    static void Register(MoveComponent2D* m);
    static void UnRegister(MoveComponent2D* m);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace kelvane
