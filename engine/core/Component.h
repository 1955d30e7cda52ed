#pragma once
// Components and the lifecycle callbacks the engine calls on them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Behaviour;
struct Collision2D;
class RoutineRecord;
struct Routine;

/// Which per-frame callbacks a component type overrides, so the scene only calls those.
enum CallbackBits : uint8_t {
    kUpdate = 1,
    kFixedUpdate = 2,
    kLateUpdate = 4,
    // Contact callbacks, so physics skips building reports nobody reads.
    kCollisionEnterExit = 8,
    kCollisionStay = 16,
    kTriggerEnterExit = 32,
    kTriggerStay = 64,
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    /// True when the object is active in the hierarchy and, for behaviours, enabled.
    bool isLive() const { return _live; }

    // Lifecycle, in the order the engine contract documents.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts, raised by the physics module after each step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    /// Registered type name (set by the type registry or AddComponent).
    const char* typeName() const { return _typeName; }

    /// Behaviours answer their enabled flag; plain components are always enabled.
    virtual bool enabledSelf() const { return true; }
    /// This component as a Behaviour, or null; cheaper than a dynamic_cast on hot paths.
    virtual Behaviour* asBehaviour() { return nullptr; }
    const Behaviour* asBehaviour() const { return const_cast<Component*>(this)->asBehaviour(); }

    /// Sets which per-frame callbacks the type overrides (see CallbackMask).
    void SetCallbackMask(uint8_t mask) { _callbacks = mask; }
    uint8_t callbackMask() const { return _callbacks; }
    void SetTypeName(const char* n) { _typeName = n; }
    /// A small number naming this component's concrete class (the same for every
    /// instance of it), so GetComponent can remember which classes match a query.
    uint16_t typeIndex() const { return _typeIndex ? _typeIndex : AssignTypeIndex(); }

protected:
    Component() = default;
    void MarkForDestroy() override;
    void DestroyNow() override;
    /// Re-evaluates liveness after an activation or enable change.
    void RefreshLive();

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    // Declared first, so they share the object's first cache line with its vtable
    // pointer: the run lists and the contact dispatch read them for every call.
    uint8_t _callbacks = 0;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;
    GameObject* _gameObject = nullptr;
    const char* _typeName = "Component";
    bool _inStartQueue = false;
    int _listIndex[3] = {-1, -1, -1};
    mutable uint16_t _typeIndex = 0;  // 0: not looked up yet
    uint16_t AssignTypeIndex() const;
};

namespace detail {
/// Whether each concrete component class is a T, learnt with one dynamic_cast per
/// class: lookups by type run on every hit and pickup, and a dynamic_cast across
/// shared libraries compares type names.
template <class T>
struct ComponentMatch {
    static inline std::vector<int8_t> known;  // by typeIndex: 0 not asked yet, 1 a T, -1 not
};

/// Whether the class numbered typeIndex is a T; c, one of its instances, is asked
/// only the first time.
template <class T>
bool IsA(uint16_t typeIndex, Component* c) {
    std::vector<int8_t>& known = ComponentMatch<T>::known;
    if (typeIndex < known.size() && known[typeIndex] != 0) return known[typeIndex] > 0;
    if (typeIndex >= known.size()) known.resize(static_cast<size_t>(typeIndex) + 1, 0);
    known[typeIndex] = dynamic_cast<T*>(c) ? 1 : -1;
    return known[typeIndex] > 0;
}

/// c, known to be a T, as a T.
template <class T>
T* CastKnown(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);  // an interface beside Component: a cross-cast
}
}  // namespace detail

/// c as a T, or null.
template <class T>
T* ComponentAs(Component* c) {
    return detail::IsA<T>(c->typeIndex(), c) ? detail::CastKnown<T>(c) : nullptr;
}

/// Masks the per-frame callbacks T overrides, detected at compile time.
template <class T>
constexpr uint8_t CallbackMask() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdate;
    using CollisionFn = void (Component::*)(const Collision2D&);
    using TriggerFn = void (Component::*)(Collider2D*);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionFn> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit2D), CollisionFn>)
        m |= kCollisionEnterExit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), CollisionFn>) m |= kCollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerFn> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerFn>)
        m |= kTriggerEnterExit;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerFn>) m |= kTriggerStay;
    return m;
}

/// A component that can be switched on and off, run routines and delayed calls.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool enabledSelf() const override { return _enabled; }
    Behaviour* asBehaviour() override { return this; }
    /// Enabled and active in the hierarchy.
    bool isActiveAndEnabled() const { return isLive(); }

    /// Starts a routine at once; it runs until its first wait before this returns.
    /// Returns an id for StopCoroutine (0 when the routine finished at once or could not run).
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();
    int RunningCoroutineCount() const;

    /// Calls fn after delay scaled seconds. A name lets CancelInvoke(name) find it.
    void Invoke(std::function<void()> fn, float delay, std::string name = {});
    /// Calls fn after delay, then every period scaled seconds.
    void InvokeRepeating(std::function<void()> fn, float delay, float period, std::string name = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

private:
    friend class Runtime;
    friend class RoutineRecord;
    struct PendingInvoke {
        std::function<void()> fn;
        double due;
        float period;  // < 0: once
        std::string name;
        bool cancelled = false;
    };
    // Made on first use: most behaviours never start a routine or a delayed call, and
    // a smaller behaviour keeps its subclass's fields nearer its first cache lines.
    struct Scheduled {
        std::vector<RoutineRecord*> routines;
        std::vector<PendingInvoke> invokes;
    };
    Scheduled& scheduled() {
        if (!_scheduled) _scheduled = std::make_unique<Scheduled>();
        return *_scheduled;
    }
    bool _enabled = true;
    bool _inInvokerList = false;
    std::unique_ptr<Scheduled> _scheduled;
};

}  // namespace engine
