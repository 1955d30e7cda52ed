/*
 * Once per physics step this takes each registered mover whose object is active, shrinks its
 * velocity by its drag, stores the result in the mover and moves it by that velocity times the
 * step. Movers are kept as plain pointers in one static list, so one must leave through UnRegister
 * before it is destroyed. Awake empties the list, so movers have to register after it has run.
 */
#include "enemies/movement/MoveSystem2D.h"

#include <algorithm>
#include <cmath>

#include "enemies/movement/MoveComponent2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"

namespace kelvane {

ENGINE_TYPE(MoveSystem2D, engine::Behaviour) {}

void MoveSystem2D::Register(MoveComponent2D* m) { moveComponents.push_back(m); }

void MoveSystem2D::UnRegister(MoveComponent2D* m) {
    auto it = std::find(moveComponents.begin(), moveComponents.end(), m);
    // A mover that is not in the list is ignored.
    if (it != moveComponents.end()) moveComponents.erase(it);
}

void MoveSystem2D::Awake() { moveComponents.clear(); }

void MoveSystem2D::Start() { OP = ObjectPooler::SharedInstance; }

void MoveSystem2D::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime;
    // Movers of one kind share their drag: the decay is worked out again only when it changes.
    float drag = NAN, decay = 1.0f;
    for (size_t i = 0; i < moveComponents.size(); ++i) {
        MoveComponent2D* m = moveComponents[i];
        if (!m->gameObject()->activeSelf()) continue;
        // NAN is unequal to everything, so the first active mover always computes its decay.
        if (m->drag != drag) {
            drag = m->drag;
            // With drag 2 and a step of 0.02 the factor is exp(-0.04), about 0.961, so speed 10
            // drops to about 9.61.
            decay = std::exp(-drag * step);
        }
        const engine::Vector2 v = m->vector();
        const float speed = v.magnitude() * decay;
        m->SetVector(v.normalized() * speed);
        const engine::Vector2 moved = m->vector();
        if (engine::Rigidbody2D* rb = m->Rb.get())
            rb->MovePosition(rb->position() + moved * step);
        else
            m->transform()->Translate(moved * step);
        if (m->rotateTowardsMove) {
            m->transform()->SetRotation(std::atan2(moved.y, moved.x) * engine::Mathf::Rad2Deg);
            // Moving left turns the object by about 180 degrees, which would leave it upside down;
            // the negative y scale puts it upright again.
            m->transform()->SetLocalScale(moved.x < 0 ? engine::Vector3{1, -1, 1} : engine::Vector3{1, 1, 1});
        }
    }
}

ENGINE_RESET(MoveSystem2D, moveComponents);

}  // namespace kelvane
