#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

ENGINE_TYPE(AnimatorController, engine::Asset) {}

ENGINE_TYPE(Animator, engine::Behaviour) {
    t.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
        .Field("speed", &Animator::speed)
        .Field("useUnscaledTime", &Animator::useUnscaledTime)
        .Field("onAnimationEvent", &Animator::onAnimationEvent)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

namespace {
const std::string kNoState;

// Exact floor without the library call; the frame index is taken every update.
long long FloorToLong(float x) {
    const auto t = static_cast<long long>(x);
    return static_cast<float>(t) > x ? t - 1 : t;
}
}  // namespace

void Animator::SetController(AnimatorController* controller) {
    runtimeAnimatorController = controller;
    _bound = nullptr;
    EnsureController();
}

void Animator::EnsureController() {
    if (_bound == runtimeAnimatorController) return;
    _bound = runtimeAnimatorController;
    _transitionsSeen = ~0u;
    _values.clear();
    _state = -1;
    _frame = -1;
    _warned.clear();
    if (!_bound) return;
    for (auto& p : _bound->parameters) _values.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    if (!_bound->states.empty()) EnterState(std::clamp(_bound->defaultState, 0, static_cast<int>(_bound->states.size()) - 1), 0);
}

int Animator::ParamIndex(const std::string& name, bool warn) const {
    int i = _bound ? _bound->FindParameter(name) : -1;
    if (i < 0 && warn && std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
        _warned.push_back(name);
        Log::Warning("Animator on '{}': parameter '{}' does not exist", gameObject() ? gameObject()->name : "", name);
    }
    return i;
}

// Every parameter is stored as a float; a changed one makes the next update look at
// the transitions again.
void Animator::SetTrigger(const std::string& name) { SetFloat(name, 1.0f); }
void Animator::ResetTrigger(const std::string& name) { SetFloat(name, 0.0f); }
void Animator::SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
bool Animator::GetBool(const std::string& name) const {
    int i = ParamIndex(name, false);
    return i >= 0 && static_cast<size_t>(i) < _values.size() && _values[static_cast<size_t>(i)] != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    EnsureController();
    if (int i = ParamIndex(name, true); i >= 0) {
        _values[static_cast<size_t>(i)] = value;
        _recheck = true;
    }
}
float Animator::GetFloat(const std::string& name) const {
    int i = ParamIndex(name, false);
    return i >= 0 && static_cast<size_t>(i) < _values.size() ? _values[static_cast<size_t>(i)] : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(std::lround(GetFloat(name))); }
bool Animator::HasParameter(const std::string& name) const { return ParamIndex(name, false) >= 0; }

void Animator::Play(const std::string& state, float normalized) {
    EnsureController();
    int s = _bound ? _bound->FindState(state) : -1;
    if (s < 0) {
        Log::Warning("Animator on '{}': no state '{}'", gameObject() ? gameObject()->name : "", state);
        return;
    }
    const AnimationClip* clip = _bound->states[static_cast<size_t>(s)].clip;
    EnterState(s, clip ? normalized * clip->length() : 0.0f);
}

const std::string& Animator::currentStateName() const {
    if (!_bound || _state < 0) return kNoState;
    return _bound->states[static_cast<size_t>(_state)].name;
}

float Animator::normalizedTime() const {
    if (!_bound || _state < 0) return 0;
    const AnimationClip* clip = _bound->states[static_cast<size_t>(_state)].clip;
    return clip && clip->length() > 0 ? _time / clip->length() : 0.0f;
}

void Animator::EnterState(int state, float timeSeconds) {
    _state = state;
    _recheck = true;
    _time = std::max(0.0f, timeSeconds);
    _frame = -1;
    _pass = 0;
    ApplyFrame(true);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        int i = _bound->ParameterOf(c);
        if (i < 0) return false;
        const float v = _values[static_cast<size_t>(i)];
        switch (c.mode) {
            case ConditionMode::If: if (v == 0) return false; break;
            case ConditionMode::IfNot: if (v != 0) return false; break;
            case ConditionMode::Greater: if (!(v > c.threshold)) return false; break;
            case ConditionMode::Less: if (!(v < c.threshold)) return false; break;
            case ConditionMode::Equals: if (v != c.threshold) return false; break;
            case ConditionMode::NotEqual: if (v == c.threshold) return false; break;
        }
    }
    return true;
}

void Animator::Step(float dt) {
    EnsureController();
    if (!_bound || _state < 0) return;

    // Transitions first, so a trigger set since the last update takes effect now.
    // Without exit times they hang only on the parameters and the state: while neither
    // changed since a look that took none, looking again would find none.
    if (_bound->transitions.size() != _transitionsSeen) {
        _transitionsSeen = static_cast<uint32_t>(_bound->transitions.size());
        _exitTimes = std::any_of(_bound->transitions.begin(), _bound->transitions.end(),
                                 [](const AnimatorTransition& t) { return t.hasExitTime; });
    }
    const bool look = _recheck || _exitTimes;
    _recheck = false;
    for (int pass = look ? 0 : 2; pass < 2; ++pass) {
        for (const auto& t : _bound->transitions) {
            const bool anyState = t.from < 0;
            if ((pass == 0) != anyState) continue;  // any-state transitions win over the current state's
            if (!anyState && t.from != _state) continue;
            if (anyState && t.to == _state && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;
            if (!ConditionsHold(t)) continue;
            for (const auto& c : t.conditions) {
                int i = _bound->ParameterOf(c);
                if (_bound->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
                    _values[static_cast<size_t>(i)] = 0;
            }
            EnterState(t.to, 0);
            pass = 2;
            break;
        }
    }

    const AnimatorState& st = _bound->states[static_cast<size_t>(_state)];
    const float rate = speed * st.speed;
    if (rate != 0 && dt > 0) _time += dt * rate;
    ApplyFrame(false);
}

void Animator::ApplyFrame(bool force) {
    const AnimatorState& st = _bound->states[static_cast<size_t>(_state)];
    const AnimationClip* clip = st.clip;
    if (!clip || clip->frames.empty()) return;
    const int n = static_cast<int>(clip->frames.size());
    const long long raw = FloorToLong(_time * clip->frameRate);
    // Most updates stay within the frame shown.
    if (!force && raw == _raw) return;
    _raw = raw;
    int frame;
    long long passNow;
    if (st.Loops()) {
        // Floored, so a clip played backwards past its start wraps to its last frame.
        passNow = raw >= 0 ? raw / n : -((-raw + n - 1) / n);
        frame = static_cast<int>(raw - passNow * n);
    } else {
        passNow = 0;
        frame = static_cast<int>(std::clamp<long long>(raw, 0, n - 1));
    }
    if (!force && frame == _frame && passNow == _pass) return;
    const int prevFrame = _frame;
    const long long prevPass = _pass;
    _frame = frame;
    _pass = passNow;
    if (SpriteRenderer* sr = Target()) sr->sprite = clip->frames[static_cast<size_t>(frame)];
    if (!clip->events.empty()) FireEvents(prevFrame, frame, prevFrame < 0 ? 0 : prevPass, passNow);
}

SpriteRenderer* Animator::Target() {
    // The object's own renderer stays first among its renderers until it is removed, so
    // it is remembered; one on a child is looked up each time (children come and go).
    if (SpriteRenderer* own = _ownRenderer.get()) return own;
    if (auto* sr = GetComponent<SpriteRenderer>()) {
        _ownRenderer = sr;
        return sr;
    }
    return GetComponentInChildren<SpriteRenderer>();
}

void Animator::FireEvents(int from, int to, long long fromPass, long long toPass) {
    // Walk every frame passed since the last update, wrapping through loops.
    const AnimationClip* clip = _bound->states[static_cast<size_t>(_state)].clip;
    const int n = static_cast<int>(clip->frames.size());
    long long start = fromPass * n + from + 1;  // from == -1 on state entry: frame 0 fires
    const long long end = toPass * n + to;
    if (end - start > n) start = end - n + 1;  // a huge step fires each event once
    const AnimationClip* c = clip;
    for (long long k = start; k <= end; ++k) {
        const int f = static_cast<int>(k % n);
        for (const auto& e : c->events)
            if (e.frame == f) FireEvent(e.name);
        if (_bound->states[static_cast<size_t>(_state)].clip != c) return;  // an event switched state
    }
}

void Animator::FireEvent(const std::string& name) {
    onAnimationEvent.Invoke(name);
    if (!gameObject()) return;
    // Like authored event bindings: a registered method of that name on the object's components.
    const auto& comps = gameObject()->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* comp = comps[i].get();
        bool done = false;
        for (const TypeInfo* t = TypeRegistry::TypeOf(comp); t && !done; t = t->base)
            for (const MethodInfo& m : t->methods)
                if (m.name == name && !m.takesArgument && t->fromObject) {
                    m.invoke(t->fromObject(comp), Json());
                    done = true;
                    break;
                }
    }
}

void Animator::Awake() {}

void Animator::OnEnable() {
    // A pooled object comes back fresh: default state, parameters at their defaults,
    // so a trigger set just before it was put away does not fire on its next life.
    _bound = nullptr;
    EnsureController();
}

void Animator::Update() { Step(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

}  // namespace engine
