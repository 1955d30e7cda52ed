#pragma once
// Plays a panel's entrance whenever it is enabled: it fades its canvas group in from
// `fromAlpha` and slides from `offset` away to where it was laid out. Real time by
// default, so it also plays in a paused game.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

namespace engine {

class ShowAnimation : public Behaviour {
public:
    float fromAlpha = 0.0f;
    /// Where the panel starts, relative to its resting anchored position.
    Vector2 offset{0.0f, -60.0f};
    float duration = 0.4f;
    float delay = 0.0f;
    Ease ease = Ease::OutCubic;
    bool ignoreTimeScale = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Plays the entrance again from the start.
    void Play();

private:
    Vector2 _rest;
    bool _hasRest = false;
    int _moveId = 0, _fadeId = 0;
};

}  // namespace engine
