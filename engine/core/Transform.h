#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Which frame a Translate or Rotate is expressed in.
enum class Space { World = 0, Self = 1 };

/// Hears of changes to the world placement of the transforms it watches (the physics world keeps its records of
/// colliders and bodies in step this way, visiting only what moved). Main thread only.
class ITransformWatcher {
public:
    /// The first change to t's world placement (its pose, scale or parent, an ancestor's, or its object's layer)
    /// since t started being watched or since Transform::ClearWatchNote.
    virtual void OnTransformChanged(Transform& t) = 0;
    /// t is being destroyed while watched.
    virtual void OnTransformDestroyed(Transform& t) = 0;

protected:
    ~ITransformWatcher() = default;
};

/// Position, rotation and scale of a game object and its place in the hierarchy. World values are cached and
/// recomputed only after a change to this transform or an ancestor.
class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    /// World position.
    Vector3 Position() const;
    /// Sets the world position.
    void SetPosition(Vector3 position);
    /// Position relative to the parent.
    Vector3 LocalPosition() const { return _localPosition; }
    /// Sets the position relative to the parent.
    void SetLocalPosition(Vector3 position);
    /// World rotation.
    Quaternion Rotation() const;
    /// Sets the world rotation.
    void SetRotation(Quaternion rotation);
    /// Rotation relative to the parent.
    Quaternion LocalRotation() const { return _localRotation; }
    /// Sets the rotation relative to the parent.
    void SetLocalRotation(Quaternion rotation);
    /// World rotation as Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// Sets the world rotation from Euler angles in degrees.
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
    /// Local rotation as Euler angles in degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    /// Sets the local rotation from Euler angles in degrees.
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }
    /// Scale relative to the parent.
    Vector3 LocalScale() const { return _localScale; }
    /// Sets the scale relative to the parent.
    void SetLocalScale(Vector3 scale);
    /// Approximate world scale (exact without skew).
    Vector3 LossyScale() const;

    /// Parent, or nullptr for a root.
    Transform* Parent() const { return _parent; }
    /// Re-parents (nullptr makes it a root of its scene). With worldPositionStays the world pose is kept, else
    /// the local pose. Parenting to itself or a descendant logs an error and does nothing.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Number of children.
    int ChildCount() const { return static_cast<int>(_children.size()); }
    /// Child by sibling index; throws std::out_of_range when outside 0..ChildCount()-1.
    Transform* GetChild(int index) const;
    /// Child found by name, or by a path of names "a/b/c"; nullptr if none.
    Transform* Find(std::string_view path) const;
    /// Index among its siblings (roots: among the scene's roots).
    int GetSiblingIndex() const;
    /// Moves it among its siblings (clamped).
    void SetSiblingIndex(int index);
    /// Moves it to the first sibling place.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Moves it to the last sibling place.
    void SetAsLastSibling();
    /// Topmost ancestor (itself for a root).
    Transform* Root() const;
    /// True when parent is this transform or one of its ancestors.
    bool IsChildOf(const Transform* parent) const;
    /// Detaches every child (they become roots).
    void DetachChildren();

    /// World +z axis.
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    /// Turns so +z points along forward.
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }
    /// World +y axis.
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    /// Turns so +y points along up.
    void SetUp(Vector3 up) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), up)); }
    /// World +x axis.
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    /// Turns so +x points along right.
    void SetRight(Vector3 right) { SetRotation(Quaternion::FromToRotation(Vector3::Right(), right)); }

    /// Local point to world.
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
    /// World point to local.
    Vector3 InverseTransformPoint(Vector3 point) const { return WorldToLocalMatrix().MultiplyPoint3x4(point); }
    /// Local direction to world (rotation only).
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    /// World direction to local (rotation only).
    Vector3 InverseTransformDirection(Vector3 direction) const { return Quaternion::Inverse(Rotation()) * direction; }
    /// Local vector to world (rotation and scale).
    Vector3 TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
    /// World vector to local (rotation and scale).
    Vector3 InverseTransformVector(Vector3 vector) const { return WorldToLocalMatrix().MultiplyVector(vector); }
    /// Local-to-world matrix (cached).
    const Matrix4x4& LocalToWorldMatrix() const;
    /// World-to-local matrix.
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    /// Moves by translation, in world axes or in its own (Self) axes.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    /// Moves by translation expressed in relativeTo's axes (world axes when null).
    void Translate(Vector3 translation, const Transform* relativeTo);
    /// Rotates by Euler angles in degrees, about its own axes (Self) or the world axes.
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);
    /// Rotates by angle degrees about axis.
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    /// Rotates about a world axis through a world point, moving the position too.
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    /// Turns so forward points at target, with up hinting the roll.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
    /// Turns so forward points at target's position.
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }
    /// Sets world position and rotation at once.
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    /// Sets local position and rotation at once.
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    /// Set whenever this transform or an ancestor changes; cleared only by the caller.
    bool HasChanged() const { return _hasChanged; }
    /// Sets or clears the changed flag.
    void SetHasChanged(bool changed) { _hasChanged = changed; }

    /// Lets watcher hear of the next change (nullptr stops watching). One watcher per transform.
    void SetWatcher(ITransformWatcher* watcher) {
        _watcher = watcher;
        _watchNoted = false;
    }
    /// The watcher, or nullptr.
    ITransformWatcher* Watcher() const { return _watcher; }
    /// The watcher has taken note of the changes so far: the next change tells it again.
    void ClearWatchNote() { _watchNoted = false; }

private:
    friend class detail::World;
    friend class GameObject;

    void MarkDirty();
    void MarkSubtreeDirty();
    void NoteWatchedChange() {
        if (_watcher == nullptr || _watchNoted) return;
        _watchNoted = true;
        _watcher->OnTransformChanged(*this);
    }
    void Recompute() const;
    void AttachTo(Transform* parent);  // hierarchy links only

    Vector3 _localPosition = Vector3::Zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4x4 _localToWorld = Matrix4x4::Identity();
    mutable Quaternion _worldRotation = Quaternion::Identity();
    mutable bool _dirty = true;
    bool _hasChanged = true;
    bool _watchNoted = false;
    ITransformWatcher* _watcher = nullptr;
};

}  // namespace engine
