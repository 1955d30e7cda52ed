/*
 * Builds game objects, keeps their activity in step with the hierarchy, moves them between scenes
 * and tears them down. A scene owns each object it adopts, and each object owns its components,
 * beginning with the Transform that links it to parent and children. Activity is cached per object
 * and pushed from parent to child, so changes of parent or active flag end in
 * RefreshActiveInHierarchy. Teardown takes the whole subtree in passes, because callbacks may
 * change the hierarchy in between.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject* GameObject::Create(std::string name) { return Create(std::move(name), nullptr); }

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = Runtime::Get().activeScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name = std::move(name);
    auto t = std::make_unique<Transform>();
    t->SetTypeName("Transform");
    t->_gameObject = go;
    go->_transform = t.get();
    // The Transform skips AttachComponent, so no liveness refresh runs before the object has a
    // scene; the refresh at the end covers it.
    go->Insert(std::move(t));
    scene->Adopt(std::move(owned));
    scene->AddRoot(go);
    go->RefreshActiveInHierarchy();
    return go;
}

GameObject::~GameObject() = default;

// The component is linked and listed before the refresh, so its Awake and OnEnable can already
// reach the object and find the component on it.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    Insert(std::move(component));
    ComponentsChanged();
    c->RefreshLive();
    return c;
}

// Keeps both lists parallel by index; the type must be read before the pointer is moved away.
void GameObject::Insert(std::unique_ptr<Component> component) {
    _componentTypes.push_back(component->typeIndex());
    _components.push_back(std::move(component));
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = _transform->parent();
    // Reads the parent's cached flag, so a parent has to be refreshed before its children. An
    // object whose own flag is on stays inactive under an inactive parent.
    bool now = _activeSelf && !IsDestroying() && _scene && _scene->runsLifecycle() &&
               (!p || p->gameObject()->_activeInHierarchy);
    if (now == _activeInHierarchy) return;
    SetActiveInHierarchy(now);
    if (!now) {
        // Done for every behaviour, not just live ones, since a disabled behaviour may have
        // routines running.
        for (auto& c : _components)
            if (Behaviour* b = c->asBehaviour()) Runtime::Get().StopRoutines(b);
    }
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        _components[i]->RefreshLive();
        if (_activeInHierarchy != now) return;  // a callback flipped us again; it handled the rest
    }
    // A copy, because callbacks further down may reparent or add children while this loop runs.
    std::vector<Transform*> kids = _transform->children();
    for (Transform* k : kids) k->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    Transform* p = _transform->parent();
    Scene* target = p ? p->gameObject()->_scene : _scene;
    if (target != _scene && target) {
        // Parented into another scene (a template clone placed under a live object):
        // the object is no longer a root, so it moves here rather than as a root.
        if (_scene) _scene->RemoveRoot(this);
        MoveToScene(target);
    } else if (_scene) {
        // Taken off the roots first and put back only without a parent, so moving between parent
        // and top level leaves no stale or second root entry.
        _scene->RemoveRoot(this);
        if (!p) _scene->AddRoot(this);
    }
    RefreshActiveInHierarchy();
}

// Ownership passes from the old scene to the new one, then the children follow. An object already
// in the target scene ends the descent, its children included.
void GameObject::MoveToScene(Scene* scene) {
    if (_scene == scene) return;
    if (_scene) {
        auto owned = _scene->Release(this);
        scene->Adopt(std::move(owned));
    }
    for (Transform* k : _transform->children()) k->gameObject()->MoveToScene(scene);
}

// An object that is not a root gets the number of roots: with three roots, a child yields 3.
// Without a scene the answer is 0.
int GameObject::RootIndex() const {
    if (!_scene) return 0;
    auto& roots = _scene->rootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::MarkForDestroy() {
    _destroying = true;
    Runtime::Get().QueueDestroy(this);
}

namespace {

// Lists a parent before its children. For A with children B and C, and D under B, the order is A,
// B, D, C; walked backwards, each child comes before its parent.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* k : go->transform()->children()) CollectSubtree(k->gameObject(), out);
}

}  // namespace

void GameObject::DestroyNow() {
    std::vector<GameObject*> subtree;
    CollectSubtree(this, subtree);
    std::vector<Handle> handles;
    for (GameObject* g : subtree) {
        g->_destroying = true;
        // Handles rather than pointers are kept, since a callback may free an object of the
        // subtree; each later pass resolves them again and skips what is gone.
        handles.push_back(g->handle());
    }
    // Disable everything first, then tell everything it is being destroyed.
    for (Handle h : handles) {
        auto* g = static_cast<GameObject*>(ObjectTable::Resolve(h));
        if (!g) continue;
        if (g->_activeInHierarchy) g->SetActiveInHierarchy(false);
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            c->_destroying = true;
            if (Behaviour* b = c->asBehaviour()) {
                Runtime::Get().StopRoutines(b);
                b->CancelInvoke();
            }
            if (c->_live) {
                // Cleared before OnDisable, so a re-entrant call does not disable the component a
                // second time.
                c->_live = false;
                Runtime::Get().SetLive(c, false);
                c->OnDisable();
            }
        }
    }
    for (Handle h : handles) {
        auto* g = static_cast<GameObject*>(ObjectTable::Resolve(h));
        if (!g) continue;
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            // Only components that had Awake get OnDestroy, and clearing the flag first keeps it
            // to one call.
            if (c->_awoken) {
                c->_awoken = false;
                c->OnDestroy();
            }
        }
    }
    // Unlink and free, children first.
    if (Transform* p = _transform->parent()) {
        auto& sib = p->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), _transform), sib.end());
        p->ChildrenChanged();
        _transform->_parent = nullptr;
    } else if (_scene) {
        _scene->RemoveRoot(this);
    }
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        auto* g = static_cast<GameObject*>(ObjectTable::Resolve(*it));
        if (!g) continue;
        // The listed children were freed earlier in this backward walk, so their pointers are
        // dropped before the object goes.
        g->_transform->_children.clear();
        g->_transform->ChildrenChanged();
        // Release hands back ownership, and the object is freed when this pointer leaves scope. If
        // no scene gives it up, it is deleted directly.
        std::unique_ptr<GameObject> owned = g->_scene ? g->_scene->Release(g) : nullptr;
        if (!owned) delete g;
    }
}

// A linear search over all objects that returns the first match, or null when none has the tag.
GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* g : Runtime::Get().AllGameObjects())
        if (g->tag == tag) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : Runtime::Get().AllGameObjects())
        if (g->tag == tag) out.push_back(g);
    return out;
}

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* g : Runtime::Get().AllGameObjects())
        if (g->name == name) return g;
    return nullptr;
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Called on a child, this moves the topmost ancestor with its whole subtree, so siblings are
    // kept as well.
    GameObject* root = object->transform()->root()->gameObject();
    if (root != object) Log::Warning("DontDestroyOnLoad only works for root GameObjects; keeping the root of '{}'.", object->name);
    Runtime::Get().MoveToScene(root, Runtime::Get().persistentScene());
}

}  // namespace engine
