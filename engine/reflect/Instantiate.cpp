/*
 * Copies object hierarchies in two passes. CloneTree first builds the objects and components in
 * the template scene and enters each old and new handle pair in a CopyContext; the serialized
 * fields are copied only after that, so a field may refer to an object that comes later in the
 * tree. Instantiate then moves the finished copy under a parent or into the active scene, which is
 * when its callbacks run. Assets take a shorter path, with a single record and an empty context.
 */
#include "engine/reflect/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Recurses depth first and appends to comps each component pair it makes, leaving the field values
// for the caller to copy. The pointers in comps are not owning, since the clones belong to their
// objects.
GameObject* CloneTree(const GameObject* src, Transform* parent, CopyContext& ctx,
                      std::vector<std::pair<const Component*, Component*>>& comps) {
    Runtime& rt = Runtime::Get();
    GameObject* go = GameObject::Create(src->name, rt.templateScene());
    go->tag = src->tag;
    go->layer = src->layer;
    go->SetActive(src->activeSelf());
    Transform* t = go->transform();
    const Transform* st = src->transform();
    if (parent) t->SetParent(parent, false);
    t->SetLocalPosition(st->localPosition());
    t->SetLocalRotation(st->localRotation());
    t->SetLocalScale(st->localScale());
    ctx.Add(src->handle(), go->handle());
    ctx.Add(st->handle(), t->handle());
    for (auto& c : src->components()) {
        // The new object already has a transform, whose pose was set above, so making another
        // would duplicate it.
        if (c.get() == st) continue;
        const TypeInfo* type = TypeRegistry::TypeOf(c.get());
        if (!type || !type->create) {
            const Component& unregistered = *c;
            Log::Error("Cannot clone component of unregistered type '{}' on '{}'.", typeid(unregistered).name(), src->name);
            continue;
        }
        // create returns an untyped pointer to the concrete class; asObject has to convert it
        // before the cast, as the Object part need not sit at the same address.
        auto* clone = static_cast<Component*>(type->asObject(type->create()));
        clone->SetCallbackMask(type->callbackMask);
        clone->SetTypeName(type->name.c_str());
        if (const Behaviour* b = c->asBehaviour()) clone->asBehaviour()->SetEnabled(b->enabled());
        go->AttachComponent(std::unique_ptr<Component>(clone));
        ctx.Add(c->handle(), clone->handle());
        comps.emplace_back(c.get(), clone);
    }
    for (Transform* child : st->children()) CloneTree(child->gameObject(), t, ctx, comps);
    return go;
}

}  // namespace

bool CopySerializedFields(const Component* from, Component* to, CopyContext& ctx) {
    const TypeInfo* type = TypeRegistry::TypeOf(from);
    // Both must have the same registered dynamic type; a base and its subclass do not match, and a
    // null on either side gives false.
    if (!type || type != TypeRegistry::TypeOf(to)) return false;
    CopyFields(type, type->fromObject(to), type->fromObject(const_cast<Component*>(from)), ctx);
    return true;
}

GameObject* CloneDetached(const GameObject* original, CopyContext& ctx) {
    if (!original) return nullptr;
    std::vector<std::pair<const Component*, Component*>> comps;
    GameObject* root = CloneTree(original, nullptr, ctx, comps);
    for (auto& [from, to] : comps) {
        // CloneTree adds only pairs whose type it found, so this lookup needs no null check.
        const TypeInfo* type = TypeRegistry::TypeOf(from);
        CopyFields(type, type->fromObject(to), type->fromObject(const_cast<Component*>(from)), ctx);
    }
    return root;
}

namespace {

/// A copy named as a clone, waiting in the template scene to be placed.
GameObject* DetachedCopy(const GameObject* original) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    CopyContext ctx;
    GameObject* clone = CloneDetached(original, ctx);
    clone->name += "(Clone)";
    return clone;
}

/// Puts a detached copy into play, under parent or in the active scene; its callbacks run now.
void Place(GameObject* clone, Transform* parent) {
    if (parent)
        clone->transform()->SetParent(parent, false);
    else
        Runtime::Get().MoveToScene(clone, Runtime::Get().activeScene());
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    GameObject* clone = DetachedCopy(original);
    if (clone) Place(clone, parent);
    return clone;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, float rotation, Transform* parent) {
    GameObject* clone = DetachedCopy(original);
    if (!clone) return nullptr;
    // Pose first, so Awake and OnEnable see where the clone stands.
    Transform* t = clone->transform();
    if (parent) {
        // The clone has no parent yet, and Place attaches it without changing its local pose, so
        // the local values are worked out beforehand. For a rotation of 90 under a parent at 30,
        // the local value is 60, which becomes 90 in the world once attached.
        t->SetLocalPosition(parent->InverseTransformPoint(position));
        t->SetLocalRotation(rotation - parent->rotation());
    } else {
        t->SetPosition(position);
        t->SetRotation(rotation);
    }
    Place(clone, parent);
    return clone;
}

std::unique_ptr<Asset> DeepCopyAsset(const Asset* original) {
    if (!original) return nullptr;
    const TypeInfo* type = TypeRegistry::TypeOf(original);
    if (!type || !type->create) {
        Log::Error("Cannot copy asset '{}': its type is not registered.", original->path);
        return nullptr;
    }
    void* p = type->create();
    auto* copy = static_cast<Asset*>(type->asObject(p));
    // Nothing is entered in this context, so it maps no handle to a copy.
    CopyContext ctx;
    CopyFields(type, p, type->fromObject(const_cast<Asset*>(original)), ctx);
    copy->name = original->name;
    return std::unique_ptr<Asset>(copy);
}

}  // namespace engine
