#pragma once
// Plays a controller's sprite-frame clips on the object's sprite renderer: named
// triggers, bool/float/int parameters, transitions, speed, Play, and events at frames.
// A trigger set now is seen by the next update, which may take a transition; a
// trigger stays set until a transition uses it or ResetTrigger clears it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class SpriteRenderer;

class Animator : public Behaviour {
public:
    // The fields an update reads, public and private, are declared together (here, and
    // at the top of the private ones) so they share one cache line: thousands of
    // animators update each frame. The event comes last, at the end of the class.
    /// Multiplies every state's speed; 0 freezes the animation.
    float speed = 1.0f;
    AnimatorController* runtimeAnimatorController = nullptr;
    /// Runs on real time (menus while paused) instead of scaled time.
    bool useUnscaledTime = false;

private:
    /// Parameters or state changed since transitions were last looked at.
    bool _recheck = true;
    /// The controller has transitions that wait for an exit time (looked at every update).
    bool _exitTimes = false;
    int _state = -1;
    AnimatorController* _bound = nullptr;
    /// Frame count since the state began, as last applied.
    long long _raw = -1;
    float _time = 0;
    uint32_t _transitionsSeen = ~0u;

public:

    /// Switches controller; parameters take their defaults and the default state starts.
    void SetController(AnimatorController* controller);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    /// Whether a parameter of that name exists.
    bool HasParameter(const std::string& name) const;

    /// Jumps to a state at a normalized time (0 = start, 1 = one full pass).
    void Play(const std::string& state, float normalizedTime = 0.0f);
    const std::string& currentStateName() const;
    bool IsInState(const std::string& state) const { return currentStateName() == state; }
    /// Time in the current state in passes of its clip (may exceed 1 when looping).
    float normalizedTime() const;
    /// Index of the clip frame shown.
    int currentFrame() const { return _frame; }

    /// Advances by dt seconds (Update does this with the frame's time).
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void EnsureController();
    int ParamIndex(const std::string& name, bool warn) const;
    void EnterState(int state, float timeSeconds);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ApplyFrame(bool force);
    void FireEvents(int fromFrameExclusive, int toFrameInclusive, long long fromPass, long long toPass);
    void FireEvent(const std::string& name);
    /// The renderer the frames go to: the object's own, else the first in its children.
    SpriteRenderer* Target();

    std::vector<float> _values;
    int _frame = -1;
    long long _pass = 0;
    Ref<SpriteRenderer> _ownRenderer;
    mutable std::vector<std::string> _warned;

public:
    /// Raised with the event name when playback passes a frame that carries one; the
    /// same name is also called as a registered method on the object's components.
    Event<const std::string&> onAnimationEvent;
};

}  // namespace engine
