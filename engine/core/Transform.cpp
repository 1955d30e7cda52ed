/*
 * Keeps each object's pose relative to its parent and derives the world pose on demand by walking
 * the parent chain, so nothing is cached. World setters convert back through the parent and store
 * local values. Every pose change ends in MarkChanged, which flags the whole subtree, because
 * moving a parent moves its descendants too.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

// Starts at this transform itself, so a transform counts as its own child; SetParent relies on
// that to refuse parenting to itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before the link changes, since these getters walk the current
    // parent chain.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (_parent) {
        auto& sib = _parent->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        _parent->ChildrenChanged();
    }
    _parent = newParent;
    if (_parent) {
        _parent->_children.push_back(this);
        _parent->ChildrenChanged();
    }
    if (worldPositionStays) {
        if (_parent) {
            Vector3 ps = _parent->lossyScale();
            // Divides out the new parent's scale: world scale 2 under a parent of scale 4 is
            // stored as 0.5. A zero parent axis stores 0 instead of dividing by zero.
            _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
            _localRotation = worldRot - _parent->rotation();
            _localPosition = _parent->InverseTransformPoint(worldPos);
        } else {
            _localScale = worldScale;
            _localRotation = worldRot;
            _localPosition = worldPos;
        }
    }
    MarkChanged();
    // Called last, so the object sees the new parent and the final pose.
    if (gameObject()) gameObject()->OnParentChanged();
}

// Descends one level per path part, taking the first child whose name matches; a part without a
// match ends the search with null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children) {
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return gameObject() ? gameObject()->RootIndex() : 0;
    auto& sib = _parent->_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Roots have no sibling list here, so the call does nothing for them.
    if (!_parent) return;
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, when the list is one shorter: with three children, index 3
    // becomes 2, which is the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

void Transform::MarkChanged() {
    hasChanged = true;
    // The flag spares leaves a look at the child list; it holds only while every link or unlink
    // calls ChildrenChanged.
    if (_hasChildren)
        for (Transform* c : _children) c->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkChanged();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->_parent) {
        // Each level scales, then turns, then shifts. Local (1, 0) with scale 2, rotation 90 and
        // position (5, 0) goes to (2, 0), (0, 2) and finally (5, 2).
        Vector2 scaled{p.x * t->_localScale.x, p.y * t->_localScale.y};
        // Most parents (pools, spawners, the world root) are not turned: skip the sine and cosine.
        Vector2 r = t->_localRotation == 0.0f ? scaled : scaled.Rotated(t->_localRotation);
        p = {r.x + t->_localPosition.x, r.y + t->_localPosition.y, p.z * t->_localScale.z + t->_localPosition.z};
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undo the chain from the root down; recursion keeps it allocation-free, since
    // physics calls this for every pooled body each step.
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    Vector2 d{p.x - _localPosition.x, p.y - _localPosition.y};
    Vector2 r = _localRotation == 0.0f ? d : d.Rotated(-_localRotation);
    // A zero scale cannot be inverted, so that axis yields 0.
    return {_localScale.x != 0 ? r.x / _localScale.x : 0, _localScale.y != 0 ? r.y / _localScale.y : 0,
            _localScale.z != 0 ? (p.z - _localPosition.z) / _localScale.z : 0};
}

Vector3 Transform::position() const {
    if (!_parent) return _localPosition;
    // The local position is already in the parent's space, so the walk starts at the parent.
    return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    MarkChanged();
}

// The sum is not wrapped: 270 under 180 gives 450.
float Transform::rotation() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->_parent) r += t->_localRotation;
    return r;
}

void Transform::SetRotation(float degrees) {
    _localRotation = _parent ? degrees - _parent->rotation() : degrees;
    MarkChanged();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    // Multiplies axis by axis and ignores rotation between levels.
    for (const Transform* t = _parent; t; t = t->_parent) s = Vector3::Scale(s, t->_localScale);
    return s;
}

Vector2 Transform::right() const {
    float r = rotation() * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vector2 Transform::up() const {
    float r = rotation() * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vector2 Transform::TransformDirection(Vector2 local) const { return local.Rotated(rotation()); }

void Transform::SetRight(Vector2 dir) {
    // A direction shorter than about 1e-6 has no usable angle, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg);
}

void Transform::SetUp(Vector2 dir) {
    if (dir.sqrMagnitude() < 1e-12f) return;
    // The y axis is 90 degrees ahead of x: for (0, 1) the angle is 90, giving rotation 0.
    SetRotation(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg - 90.0f);
}

}  // namespace engine
