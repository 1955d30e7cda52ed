/*
 * Drives a component through its lifecycle, from first activation to deletion, and holds a
 * behaviour's delayed calls. Liveness combines the object's activity, the enabled flag and pending
 * destruction. RefreshLive recomputes it, tells the Runtime about a change and only then raises
 * the callback. Delayed calls are entries in a lazily made schedule that the cancel and query
 * methods read, after registering the behaviour with the Runtime as an invoker.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

Component::~Component() = default;

// Numbers start at 1 because 0 means not looked up yet: the size is read before the insertion, so
// the first class gets 1 and the second 2. A class already in the map keeps its number.
uint16_t Component::AssignTypeIndex() const {
    static std::unordered_map<std::type_index, uint16_t> indices;
    auto [it, added] = indices.try_emplace(std::type_index(typeid(*this)), static_cast<uint16_t>(indices.size() + 1));
    _typeIndex = it->second;
    return _typeIndex;
}

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

// Needs an attached object, while CompareTag answers false without one.
const std::string& Component::tag() const { return _gameObject->tag; }

bool Component::CompareTag(const std::string& t) const { return _gameObject && _gameObject->tag == t; }

void Component::RefreshLive() {
    if (!_gameObject || IsDestroying()) return;
    Scene* scene = _gameObject->scene();
    if (!scene || !scene->runsLifecycle()) return;
    // Awake runs once, on first activation, even when a behaviour is disabled; enabling it later
    // raises only OnEnable.
    if (_gameObject->activeInHierarchy() && !_awoken) {
        _awoken = true;
        Awake();
    }
    // Read again after Awake, which may have deactivated the object, disabled this component or
    // destroyed it.
    bool live = _gameObject->activeInHierarchy() && enabledSelf() && !IsDestroying();
    if (live == _live) return;
    // Stored before the callbacks, so a nested refresh compares against the new state and does not
    // raise the same callback twice.
    _live = live;
    Runtime::Get().SetLive(this, live);
    if (live)
        OnEnable();
    else
        OnDisable();
}

void Component::MarkForDestroy() {
    if (dynamic_cast<Transform*>(this)) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead.");
        return;
    }
    Object::MarkForDestroy();
}

void Component::DestroyNow() {
    _destroying = true;
    if (_live) {
        _live = false;
        Runtime::Get().SetLive(this, false);
        OnDisable();
    }
    if (Behaviour* b = asBehaviour()) {
        Runtime::Get().StopRoutines(b);
        b->CancelInvoke();
    }
    if (_awoken) OnDestroy();
    if (_gameObject) {
        auto& list = _gameObject->_components;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            auto owned = std::move(*it);
            // The type list runs parallel to the components, so the same index goes from both, and
            // it must be computed before the erase below invalidates the iterator.
            _gameObject->_componentTypes.erase(_gameObject->_componentTypes.begin() + (it - list.begin()));
            list.erase(it);
            _gameObject->ComponentsChanged();
            return;  // owned goes out of scope and deletes this
        }
    }
    delete this;
}

Behaviour::~Behaviour() {
    Runtime::Get().StopRoutines(this);
}

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    RefreshLive();
}

uint64_t Behaviour::StartCoroutine(Routine routine) {
    // Only the object's activity counts here: a disabled behaviour on an active object can still
    // start a routine.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!",
                   gameObject() ? gameObject()->name : std::string("?"));
        return 0;
    }
    return Runtime::Get().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(uint64_t id) { Runtime::Get().StopRoutine(this, id); }

void Behaviour::StopAllCoroutines() { Runtime::Get().StopRoutines(this); }

int Behaviour::RunningCoroutineCount() const {
    if (!_scheduled) return 0;
    const auto& routines = _scheduled->routines;
    // Stopped or finished records can still be in the list, so its size alone would count too
    // many.
    return static_cast<int>(std::count_if(routines.begin(), routines.end(),
                                          [](const RoutineRecord* r) { return !r->stopped && !r->done; }));
}

void Behaviour::Invoke(std::function<void()> fn, float delay, std::string name) {
    // The due time is absolute: a delay of 2 at time 10 is due at 12. The negative period marks a
    // single call.
    scheduled().invokes.push_back({std::move(fn), Time::time + delay, -1.0f, std::move(name)});
    Runtime::Get().AddInvoker(this);
}

void Behaviour::InvokeRepeating(std::function<void()> fn, float delay, float period, std::string name) {
    if (period <= 0.0f) {
        Log::Error("InvokeRepeating needs a period above 0 (got {}).", period);
        return;
    }
    scheduled().invokes.push_back({std::move(fn), Time::time + delay, period, std::move(name)});
    Runtime::Get().AddInvoker(this);
}

void Behaviour::CancelInvoke() {
    if (!_scheduled) return;
    // Entries are flagged, not erased, which is why IsInvoking has to skip cancelled ones.
    for (auto& i : _scheduled->invokes) i.cancelled = true;
}

void Behaviour::CancelInvoke(const std::string& name) {
    if (!_scheduled) return;
    for (auto& i : _scheduled->invokes)
        if (i.name == name) i.cancelled = true;
}

bool Behaviour::IsInvoking() const {
    if (!_scheduled) return false;
    const auto& v = _scheduled->invokes;
    return std::any_of(v.begin(), v.end(), [](auto& i) { return !i.cancelled; });
}

bool Behaviour::IsInvoking(const std::string& name) const {
    if (!_scheduled) return false;
    const auto& v = _scheduled->invokes;
    return std::any_of(v.begin(), v.end(), [&](auto& i) { return !i.cancelled && i.name == name; });
}

}  // namespace engine
