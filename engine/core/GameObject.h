#pragma once
// Scene objects: a name, tag, layer and active flag, a Transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// Told each time an object it watches becomes active or inactive in the hierarchy
/// (right as the flag flips, before the components hear of it), with the cookie it
/// gave. Lets an owner of many objects keep their state without polling them all.
class ActivityWatcher {
public:
    virtual void OnActivityChanged(uint64_t cookie, bool activeInHierarchy) = 0;

protected:
    ~ActivityWatcher() = default;
};

class GameObject final : public Object {
public:
    /// Creates an active object in the active scene.
    static GameObject* Create(std::string name = "GameObject");
    /// Creates an object in the given scene (the active one when null).
    static GameObject* Create(std::string name, Scene* scene);

    // The layer first: it fits beside the fields the object base leaves on the first
    // cache line.
    /// Layer index, 0..31 (see ProjectSettings for names).
    int layer = 0;
    std::string tag = "Untagged";

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates; callbacks run before this returns.
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }

    /// Adds a component of type T; Awake and OnEnable run at once if the object is active.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        c->SetCallbackMask(CallbackMask<T>());
        return static_cast<T*>(AttachComponent(std::move(c)));
    }
    /// Takes ownership of a component made elsewhere (the type registry, cloning).
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (size_t i = 0; i < _componentTypes.size(); ++i)
            if (T* t = ComponentAt<T>(i)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (size_t i = 0; i < _componentTypes.size(); ++i)
            if (T* t = ComponentAt<T>(i)) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : _transform->children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    /// Changes whenever a component is added or removed, so caches of per-object facts
    /// (which contact callbacks its components override) know when to look again.
    uint32_t componentVersion() const { return _componentVersion; }
    /// Changes whenever the component list of a watched object changes: while it stays
    /// the same, no watched object's componentVersion has moved either.
    static uint64_t componentListsEpoch() { return s_componentListsEpoch; }
    /// From now on, changes to this object's component list move componentListsEpoch.
    /// One-shot objects come and go all the time; only those someone keeps state about
    /// need to make every watcher look again.
    void WatchComponents() { _componentsWatched = true; }

    /// One watcher per object; a null watcher stops the reports. A watcher that goes
    /// away before the object must unwatch it first.
    void WatchActivity(ActivityWatcher* watcher, uint64_t cookie) {
        _watcher = watcher;
        _watchCookie = cookie;
    }
    ActivityWatcher* activityWatcher() const { return _watcher; }

    /// First active object with this tag in any loaded scene, or null.
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    /// First active object with this name, or null.
    static GameObject* Find(const std::string& name);

    /// Index among its scene's root objects (for sibling order of roots).
    int RootIndex() const;

    ~GameObject() override;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Runtime;
    GameObject() = default;

    /// The component at index i as a T, or null (also while it is being destroyed).
    /// Matching goes by the class numbers kept beside the list, so the components that
    /// do not match are not read at all.
    template <class T>
    T* ComponentAt(size_t i) const {
        Component* c = _components[i].get();
        if (!detail::IsA<T>(_componentTypes[i], c) || c->IsDestroying()) return nullptr;
        return detail::CastKnown<T>(c);
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (size_t i = 0; i < _componentTypes.size(); ++i)
            if (T* t = ComponentAt<T>(i)) out.push_back(t);
        for (Transform* c : _transform->children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    void MarkForDestroy() override;
    void DestroyNow() override;
    void OnParentChanged();
    void SetActiveInHierarchy(bool now) {
        _activeInHierarchy = now;
        if (_watcher) _watcher->OnActivityChanged(_watchCookie, now);
    }
    void ComponentsChanged() {
        ++_componentVersion;
        if (_componentsWatched) ++s_componentListsEpoch;
    }
    void RefreshActiveInHierarchy();
    void MoveToScene(Scene* scene);

    /// Adds a component to the list and its class number beside it.
    void Insert(std::unique_ptr<Component> component);

    // Ordered so that what lookups and activity checks read shares a cache line with
    // the tag.
    Transform* _transform = nullptr;
    /// The class number (typeIndex) of each component, in list order.
    std::vector<uint16_t> _componentTypes;
    uint32_t _componentVersion = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _componentsWatched = false;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr;
    size_t _sceneSlot = 0;
    ActivityWatcher* _watcher = nullptr;
    uint64_t _watchCookie = 0;
    static inline uint64_t s_componentListsEpoch = 0;
};

template <class T>
T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

/// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
