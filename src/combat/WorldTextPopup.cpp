/*
 * Animates a pooled text from enabling to deactivation. OnEnable scatters it and sets the drift
 * goal, Update moves and scales it until the timer runs out, and Renew rewinds the timer without
 * touching position or goal.
 */
#include "combat/WorldTextPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/WorldText.h"
#include "core/CosmeticRandom.h"

namespace kelvane {

ENGINE_TYPE(WorldTextPopup, engine::Behaviour) {
    t.Field("tmp", &WorldTextPopup::tmp)
        .Field("lifetime", &WorldTextPopup::lifetime, engine::FieldRange::AtLeast(0))
        .Field("destroyOnStop", &WorldTextPopup::destroyOnStop);
}

void WorldTextPopup::Awake() {
    if (!tmp) tmp = GetComponentInChildren<engine::WorldText>(true);
}

void WorldTextPopup::OnEnable() {
    ++_showings;
    ++_live;
    timer = 0.0f;
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    p.x += CosmeticRandom().Range(-0.5f, 0.5f);
    p.y += CosmeticRandom().Range(-0.5f, 0.5f);
    t->SetPosition(p);
    // The goal is measured from the scattered position, half a unit above it, and has z 0.
    newPos = {p.x + CosmeticRandom().Range(-0.5f, 0.5f), p.y + 0.5f, 0.0f};
    t->SetLocalScale({1, 1, 1});
}

void WorldTextPopup::OnDisable() { --_live; }

void WorldTextPopup::Renew() {
    timer = 0.0f;
    transform()->SetLocalScale({1, 1, 1});
}

void WorldTextPopup::Update() {
    engine::Transform* t = transform();
    const float dt = engine::Time::deltaTime;
    if (timer < lifetime) {
        timer += dt;
        // The speed falls linearly to zero: halfway through the lifetime a 0.02 s frame moves
        // 0.005 units. The max covers the last frame, when timer may have passed lifetime.
        const float step = std::max(dt * (1.0f - timer / lifetime) * 0.5f, 0.0f);
        engine::Vector3 p = t->position();
        engine::Vector3 d = newPos - p;
        const float len = d.magnitude();
        // Landing on the goal when it is within one step prevents overshoot and a division by
        // zero.
        t->SetPosition(len <= step || len == 0.0f ? newPos : p + d * (step / len));
        // The swell is timed in seconds, not as a share of the lifetime.
        if (timer < 0.3f * lifetime) {
            // With a lifetime of 1 s the scale climbs to just under 2; with 2 s the swell lasts
            // 0.6 s and nears 3.
            const float s = 1.0f + timer / 0.3f;
            t->SetLocalScale({s, s, s});
        }
    }
    if (timer >= lifetime) {
        if (destroyOnStop)
            engine::Object::Destroy(gameObject());
        else
            gameObject()->SetActive(false);
    }
}

}  // namespace kelvane
