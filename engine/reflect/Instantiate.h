#pragma once
// Cloning of templates and live objects, and deep copies of authored records.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

/// Clones an object and its children: serialized fields are copied (everything else
/// keeps its constructor default), references into the cloned hierarchy point at the
/// clones, references elsewhere are kept. The clone goes into the active scene, or
/// under parent (keeping the original's local pose). Awake and OnEnable run before
/// this returns when the clone is active.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
/// As above, placed at a world position and rotation (degrees).
GameObject* Instantiate(const GameObject* original, Vector3 position, float rotation, Transform* parent = nullptr);

/// Clones the object a component belongs to and returns the matching component.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Transform* parent = nullptr);

/// Builds a clone in the template scene without running any callback; the caller
/// moves it into a live scene. Loaders and pools use it.
GameObject* CloneDetached(const GameObject* original, CopyContext& ctx);

/// Deep copy of an authored record (an asset with its owned polymorphic parts):
/// owned parts are copied, references to other assets and objects are shared.
std::unique_ptr<Asset> DeepCopyAsset(const Asset* original);
template <class T>
std::unique_ptr<T> DeepCopy(const T* original) {
    std::unique_ptr<Asset> a = DeepCopyAsset(original);
    if (auto* t = dynamic_cast<T*>(a.get())) {
        a.release();
        return std::unique_ptr<T>(t);
    }
    return nullptr;
}

/// Copies the serialized fields of one component onto another of the same type.
bool CopySerializedFields(const Component* from, Component* to, CopyContext& ctx);

template <class T, class>
T* Instantiate(const T* original, Transform* parent) {
    if (!original) return nullptr;
    const GameObject* go = original->gameObject();
    // Find the component's position among same-typed components on its object.
    int index = 0;
    for (auto& c : go->components()) {
        if (c.get() == original) break;
        if (dynamic_cast<const T*>(c.get())) ++index;
    }
    GameObject* clone = Instantiate(go, parent);
    if (!clone) return nullptr;
    auto all = clone->GetComponents<T>();
    return index < static_cast<int>(all.size()) ? all[static_cast<size_t>(index)] : nullptr;
}

}  // namespace engine
