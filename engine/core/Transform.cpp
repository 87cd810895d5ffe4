/*
 * Keeps the local pose as the truth and derives the world matrix and rotation from it on demand.
 * Each setter writes local values, converting through the parent where it was given world ones,
 * then marks the whole subtree dirty; the next world read recomputes up the chain of parents.
 * Re-parenting changes the links first, then the pose, and tells the world last. Roots have no
 * parent list, so their sibling order lives in their scene's root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace {

// Gives 0 for a zero divisor, so a parent flattened on one axis does not put infinity or NaN into
// a child's scale.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

Transform::~Transform() {
    if (_watcher != nullptr) _watcher->OnTransformDestroyed(*this);
}

void Transform::MarkDirty() { MarkSubtreeDirty(); }

// Does not stop at a transform that is already dirty: its changed flag or watch note may have been
// cleared since, and both must be raised again. The dirty flag is set before the watcher is told,
// so a watcher reading this pose gets the new one.
void Transform::MarkSubtreeDirty() {
    _dirty = true;
    _hasChanged = true;
    NoteWatchedChange();
    for (Transform* child : _children) child->MarkSubtreeDirty();
}

// Relies on a clean transform having only clean ancestors, which holds because changes mark
// downwards and this cleans the parent first. The climb therefore ends at the first clean
// ancestor.
void Transform::Recompute() const {
    if (!_dirty) return;
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        _parent->Recompute();
        _localToWorld = _parent->_localToWorld * local;
        _worldRotation = _parent->_worldRotation * _localRotation;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    Recompute();
    return _localToWorld;
}

Vector3 Transform::Position() const {
    Recompute();
    return _localToWorld.GetPosition();
}

void Transform::SetPosition(Vector3 position) {
    // The parent's inverse matrix takes its scale into account: under an unrotated parent at x =
    // 10 with scale 2, world x = 14 becomes local x = 2.
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    MarkDirty();
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    MarkDirty();
}

Quaternion Transform::Rotation() const {
    Recompute();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // Solves parent * local = rotation for local, matching the product in Recompute.
    _localRotation = _parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = rotation;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    MarkDirty();
}

// Multiplies scales axis by axis up the chain and ignores rotation; parent (2, 1, 1) and child (1,
// 3, 1) give (2, 3, 1). It is not cached, so each call walks to the root.
Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

// Marks the subtree twice, and a watcher due a note hears of the position before the rotation is
// written. The local variant below writes both fields before it marks.
void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    _localPosition = position;
    _localRotation = rotation;
    MarkDirty();
}

// Keeps one rule: a transform is listed either among its parent's children or among its scene's
// roots. It leaves the pose and the dirty flags alone, so the caller must mark the subtree
// afterwards.
void Transform::AttachTo(Transform* parent) {
    GameObject* object = GetGameObject();
    if (_parent) {
        std::erase(_parent->_children, this);
    } else {
        std::erase(object->GetScene()->_roots, object);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        object->GetScene()->_roots.push_back(object);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent && parent->IsDestroyed()) parent = nullptr;
    if (parent == _parent) return;
    // IsChildOf counts the transform itself, so this also catches parenting to itself. A loop
    // would make the walks up and down the hierarchy endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: a transform cannot become a child of itself or of one of its descendants", this);
        return;
    }
    detail::World& world = detail::World::Require();
    // Read before the links change, as the world pose depends on the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    Transform* oldParent = _parent;
    AttachTo(parent);
    // Comes after AttachTo, which needs the object's old scene to take a former root out of that
    // scene's list.
    if (parent && parent->GetGameObject()->GetScene() != GetGameObject()->GetScene()) {
        world.MoveToScene(GetGameObject(), parent->GetGameObject()->GetScene());
    }
    if (worldPositionStays) {
        if (parent) {
            // Uses only the new parent's matrices; this transform's own cache is stale until
            // MarkDirty below.
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = Quaternion::Inverse(parent->Rotation()) * worldRotation;
            const Vector3 parentScale = parent->LossyScale();
            _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                           SafeDivide(worldScale.z, parentScale.z)};
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    MarkDirty();
    // These calls come last, so whatever they run finds links, scene and pose already updated.
    world.RefreshActiveState(GetGameObject());
    if (oldParent) world.NotifyChildrenChanged(oldParent);
    if (parent) world.NotifyChildrenChanged(parent);
    world.NotifyParentChanged(this);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range("Transform child out of bounds: " + std::to_string(index) + " of " +
                                std::to_string(ChildCount()));
    }
    return _children[static_cast<std::size_t>(index)];
}

// Takes the first child matching each name and never goes back: if two children are called "a" and
// only the second has "b", "a/b" finds nothing. A trailing slash is ignored, and an empty path
// gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->_children) {
            if (child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        const auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    const auto& roots = GetGameObject()->GetScene()->_roots;
    const auto it = std::find(roots.begin(), roots.end(), GetGameObject());
    return static_cast<int>(it - roots.begin());
}

namespace {

// The index counts places after the item is taken out: moving A in [A, B, C] to 2 leaves [B, C]
// and then gives [B, C, A].
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    const auto clamped = static_cast<std::ptrdiff_t>(std::clamp<int>(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + clamped, item);
}

}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (_parent) {
        MoveWithin(_parent->_children, this, index);
    } else {
        MoveWithin(GetGameObject()->GetScene()->_roots, GetGameObject(), index);
    }
}

void Transform::SetAsLastSibling() {
    // The count is one past the last place once the item is taken out, and the clamp in MoveWithin
    // turns it into the end.
    SetSiblingIndex(_parent ? _parent->ChildCount() : GetGameObject()->GetScene()->RootCount());
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == parent) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // Walks a copy, because each SetParent erases the child from _children.
    const std::vector<Transform*> children = _children;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // TransformDirection only rotates, so the distance moved is not stretched by scale.
    SetPosition(Position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
    SetPosition(Position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo) {
    const Quaternion delta = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self) {
        // World rotation is parent * local, so multiplying on the right turns about its own axes
        // without involving the parent; the world case multiplies on the left.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    const Quaternion delta = Quaternion::AngleAxis(angle, axis);
    SetRotation(relativeTo == Space::Self ? Rotation() * delta : delta * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion delta = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point: with the point at x = 1, a position at x = 2 turned 180
    // degrees about y lands at x = 0.
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 direction = target - Position();
    // At the target itself there is no direction to face, so the rotation stays as it is.
    if (direction == Vector3::Zero()) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
