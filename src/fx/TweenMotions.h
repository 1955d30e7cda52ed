#pragma once
// Tweened motions put on pickups and props: bobbing, breathing and a hop when they
// appear. Each starts when enabled and cancels its tween when disabled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kelvane {

/// Bobs the local height up by bounceHeight and back, bouncePerSecond times a second.
/// Disabled, it puts the height back, so a pooled object never drifts.
class VerticleBounce : public engine::Behaviour {
public:
    float bounceHeight = 0.0f;
    float bouncePerSecond = 1.0f;
    int _tweenID = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _startY = 0.0f;
};

/// The same motion as VerticleBounce, along the local vertical axis as well.
class HorizontalBounce : public VerticleBounce {};

/// Swells to scaleTo and back, bouncePerSecond times a second; real time when ignoreTimeScale.
class ScaleBounce : public engine::Behaviour {
public:
    engine::Vector3 scaleTo{1, 1, 1};
    float bouncePerSecond = 1.0f;
    bool ignoreTimeScale = false;
    int _tweenID = 0;

    void OnEnable() override;
    void OnDisable() override;
};

/// Hops by bounceHeight over a quarter of duration, then drops back with a bounce.
/// Disabled mid-hop, it lands at once.
class BounceOnSpawn : public engine::Behaviour {
public:
    float bounceHeight = 0.0f;
    float duration = 0.5f;
    engine::Vector3 _startPos;
    int _tweenID = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kelvane
