#pragma once
// An enemy's lobbed shot: marks the landing point while it flies, and on landing
// leaves the harm there. Made and destroyed per shot, not pooled.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace kelvane {

class SoundEffectSO;

class EnemyAreaProjectile : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> lobTransform;
    /// Marker shown at the landing point.
    engine::Ref<engine::GameObject> indicatorPrefab;
    /// Created at the landing point; does the harm.
    engine::Ref<engine::GameObject> damagePrefab;
    SoundEffectSO* hitSFX = nullptr;
    /// The live marker.
    engine::Ref<engine::GameObject> _indicator;

    /// Marks pos and flies there over duration seconds.
    void TargetPos(engine::Vector3 pos, float duration);

private:
    void Land();
};

}  // namespace kelvane
