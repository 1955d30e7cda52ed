#pragma once
// Position, rotation about the view axis (degrees, counter-clockwise) and scale, with a
// parent and ordered children.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform* parent() const { return _parent; }
    /// Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    /// Finds a direct child by name, or a path "a/b/c" of names.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    /// World rotation in degrees.
    float rotation() const;
    void SetRotation(float degrees);
    Vector3 lossyScale() const;

    /// Unit vectors of the local x and y axes in world space.
    Vector2 right() const;
    Vector2 up() const;
    /// Turns the object so that its x axis points along dir.
    void SetRight(Vector2 dir);
    void SetUp(Vector2 dir);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformDirection(Vector2 local) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(float degrees) { SetLocalRotation(_localRotation + degrees); }

    /// Raised for this transform and its descendants whenever code moves them; the
    /// physics module reads and clears it to follow moves made outside the body.
    bool hasChanged = true;

private:
    friend class GameObject;
    void MarkChanged();
    void ChildrenChanged() { _hasChildren = !_children.empty(); }
    // The pose and the parent share a cache line with hasChanged; the child list, which
    // only a move with children walks, comes after them.
    bool _hasChildren = false;
    float _localRotation = 0.0f;
    Transform* _parent = nullptr;
    Vector3 _localPosition;
    Vector3 _localScale{1, 1, 1};
    std::vector<Transform*> _children;
};

}  // namespace engine
