#pragma once
// The states, parameters and transitions an Animator runs, authored as JSON in
// content/animations/*.anim.json (format: content/sprites/README.md).
#include <string>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/render/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    /// Index of the parameter in its controller, found when the controller is read, so
    /// animators need not look names up every update; -1 means look it up by name.
    int parameterIndex = -1;
};

struct AnimatorTransition {
    /// Index of the source state, or -1 for "any state".
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    /// When set, the transition waits until the source state's normalized time reaches exitTime.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Any-state transitions may re-enter the state they lead to only when this is set.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    AnimationClip* clip = nullptr;
    float speed = 1.0f;
    /// Overrides the clip's loop flag when set (-1: use the clip's).
    int loop = -1;
    bool Loops() const { return loop < 0 ? (clip && clip->loop) : loop != 0; }
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindState(const std::string& stateName) const;
    int FindParameter(const std::string& parameterName) const;
    /// The parameter a condition tests, or -1 when the controller has none of that name.
    int ParameterOf(const AnimatorCondition& condition) const {
        const int i = condition.parameterIndex;
        if (i >= 0 && static_cast<size_t>(i) < parameters.size() && parameters[static_cast<size_t>(i)].name == condition.parameter)
            return i;
        return FindParameter(condition.parameter);
    }

    /// Reads a controller from JSON text; problems are reported as "file: message" and
    /// the result is still usable (bad parts are left out). Returns false on problems.
    static bool FromJson(const std::string& text, const std::string& file, AnimatorController& out,
                         std::vector<std::string>& problems);
    /// Loads "animations/x.anim.json" relative to the sprite library's content root; cached.
    static AnimatorController* Load(const std::string& path);
    /// A controller with one looping state per clip (name = clip name), first one default.
    static std::unique_ptr<AnimatorController> FromClips(const std::vector<AnimationClip*>& clips);
};

}  // namespace engine
