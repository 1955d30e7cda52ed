#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() { Clear(); }

std::vector<GameObject*> Scene::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_objects.size());
    for (auto& o : _objects) out.push_back(o.get());
    return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_scene = this;
    object->_sceneSlot = _objects.size();
    _objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    size_t slot = object->_sceneSlot;
    if (slot >= _objects.size() || _objects[slot].get() != object) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(_objects[slot]);
    // Swap-remove keeps this O(1); the order stays deterministic.
    if (slot + 1 != _objects.size()) {
        _objects[slot] = std::move(_objects.back());
        _objects[slot]->_sceneSlot = slot;
    }
    _objects.pop_back();
    object->_scene = nullptr;
    return owned;
}

void Scene::AddRoot(GameObject* object) { _roots.push_back(object); }

void Scene::RemoveRoot(GameObject* object) {
    // Searched from the back: unloading removes the newest roots first.
    for (size_t i = _roots.size(); i-- > 0;) {
        if (_roots[i] == object) {
            _roots.erase(_roots.begin() + static_cast<long>(i));
            return;
        }
    }
}

void Scene::Clear() {
    // Roots last to first; destroying a root takes its children with it.
    while (!_roots.empty()) Object::DestroyImmediate(_roots.back());
    _objects.clear();
}

}  // namespace engine
