/*
 * Delivers thunder strikes: a pooled bolt and impact are placed at a point, then enemies in a
 * circle around it are damaged. GenerateAt strikes a target's position through StrikeAt and
 * afterwards posts the event that companions count. Pools are set up in Start, or at a later
 * strike if the pooler was not there yet.
 */
#include "combat/elements/ThunderGenerator.h"

#include <cmath>

#include "combat/Health.h"
#include "combat/elements/StatusVisual.h"
#include "combat/pools/TagLayerUtil.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(ThunderGenerator, engine::Behaviour) {
    t.Field("thunderPrefab", &ThunderGenerator::thunderPrefab)
        .Field("thunderImpactPrefab", &ThunderGenerator::thunderImpactPrefab)
        .Field("soundFX", &ThunderGenerator::soundFX)
        .Field("baseAoE", &ThunderGenerator::baseAoE);
}

// Published in Awake so that other components can pick it up in their Start.
void ThunderGenerator::Awake() { SharedInstance = this; }

void ThunderGenerator::Start() {
    sizeMultiplier = 1.0f;
    EnsurePools();
}

void ThunderGenerator::OnDestroy() {
    // Clears the reference only if it still points here, so a newer generator is not unregistered
    // by an older one's end.
    if (SharedInstance.get() == this) SharedInstance = nullptr;
}

void ThunderGenerator::EnsurePools() {
    if (_poolsReady) return;
    _boltTag = Elements::RegisterVisualPool(OP, thunderPrefab.get(), 100);
    _impactTag = Elements::RegisterVisualPool(OP, thunderImpactPrefab.get(), 100);
    // Ready depends on the pooler alone: without one the next strike tries again, but a missing
    // prefab just leaves its tag empty and that visual is skipped.
    _poolsReady = OP.get() != nullptr;
}

void ThunderGenerator::GenerateAt(engine::GameObject* target, int32_t damage) {
    if (!target) return;
    const engine::Vector3 p = target->transform()->position();
    StrikeAt({p.x, p.y}, damage);
    // Posted after the damage, so a listener that changes damageMod affects the next strike, not
    // this one.
    PostNotification(this, ThunderHitEvent, target);
}

void ThunderGenerator::StrikeAt(engine::Vector2 position, int32_t damage) {
    EnsurePools();
    // The scatter of up to 0.05 on each axis is for the visuals only; the damage circle below
    // stays on the exact position.
    const engine::Vector3 at{position.x + engine::Random::Range(-0.05f, 0.05f), position.y + engine::Random::Range(-0.05f, 0.05f), 0};
    engine::GameObject* bolt = Elements::PlaceVisual(OP.get(), _boltTag, at, engine::Random::Range(-45.0f, 45.0f));
    // Set at every use, because a pooled copy still has the scale of its last strike.
    if (engine::GameObject* impact = Elements::PlaceVisual(OP.get(), _impactTag, at, 0.0f))
        impact->transform()->SetLocalScale({sizeMultiplier, sizeMultiplier, 1.0f});
    // Rounded down once for all enemies hit: a modified 12.9 deals 12.
    const auto final = static_cast<int32_t>(std::floor(damageMod.Modify(static_cast<float>(damage))));
    // With baseAoE 0.35 and a size of 2 the circle's radius is 0.7. The buffer limits a strike to
    // 64 colliders.
    const int n = engine::Physics2D::OverlapCircleNonAlloc(position, radius(), _hits, static_cast<int>(TagLayerUtil::Mask(TagLayerUtil::Enemy)));
    for (int i = 0; i < n; ++i) {
        engine::Collider2D* c = _hits[static_cast<size_t>(i)];
        // Emptied before damage is dealt, so the member array does not keep pointers to colliders
        // that may be destroyed later.
        _hits[static_cast<size_t>(i)] = nullptr;
        if (!c) continue;
        if (Health* h = c->gameObject()->GetComponent<Health>()) h->TakeDamage(DamageType::Thunder, final, 1.0f);
    }
    // Mirrors about half of the bolts. Both branches start from the absolute width, since a reused
    // copy may still be flipped: a width of -2 becomes -2 or 2.
    if (bolt && engine::Random::Chance(0.5f)) {
        const engine::Vector3 s = bolt->transform()->localScale();
        bolt->transform()->SetLocalScale({-std::fabs(s.x), s.y, s.z});
    } else if (bolt) {
        const engine::Vector3 s = bolt->transform()->localScale();
        bolt->transform()->SetLocalScale({std::fabs(s.x), s.y, s.z});
    }
    if (soundFX) soundFX->Play();
}

}  // namespace kelvane
