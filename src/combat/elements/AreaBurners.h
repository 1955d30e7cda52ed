#pragma once
// Burning ground: a trail the player leaves every few units walked, and a zone that
// burns up to two enemies each tick.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

namespace kelvane {

class BurnSystem;
class SoundEffectSO;

class BurnOnWalk : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particles;
    SoundEffectSO* soundFX = nullptr;
    float range = 0.0f;
    float distanceToCast = 0.0f;
    int32_t burnDamage = 0;
    engine::Ref<BurnSystem> BS;
    float _distanceCtr = 0.0f;
    engine::Vector2 _lastPos;
    engine::Vector2 _currPos;

    void Start() override;
    void Update() override;

private:
    void Cast();
    std::array<engine::Collider2D*, 64> _hits{};
};

class PeriodicallyBurnArea : public engine::Behaviour {
public:
    float timePerTick = 0.0f;
    int32_t burnDamage = 0;
    float rangeRadius = 1.0f;
    engine::Ref<BurnSystem> burnSys;
    std::array<engine::Collider2D*, 2> _colliders{};
    int _layer = 0;
    float _timer = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace kelvane
