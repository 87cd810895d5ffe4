/*
 * Turns frame time into fixed steps and swings a tree of transforms in them. Setup flattens the
 * hierarchy into _joints with each parent ahead of its children, and StepOnce relies on that
 * order: by the time a bone is visited its ancestors are already turned, so the positions read
 * from its transform belong to the current step. OnLateFrame builds the chain if needed, applies a
 * pending reset, then runs the steps that are due. Each step takes a fresh snapshot of the enabled
 * colliders, moves the points, and writes the result back as bone rotations.
 */
#include "engine/animation/SpringBones.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Steps one frame may take; a longer frame drops the rest instead of catching up.
constexpr int kMaxStepsPerFrame = 4;

// Keeps point at length from head, falling back to fallback when it sits on the head.
Vector3 AtLength(Vector3 head, Vector3 point, float length, Vector3 fallback) {
    const Vector3 d = point - head;
    const float m = d.Magnitude();
    return m > 1e-6f ? head + d * (length / m) : fallback;
}

}  // namespace

void SpringBones::SetColliders(ColliderList colliders) {
    _colliders = std::move(colliders);
    _collidersSet = true;
    _shapes.resize(_colliders.size());
}

void SpringBones::SetRootBones(std::vector<Ref<Transform>> roots) {
    _rootBones = std::move(roots);
    // The next step or late frame runs Setup again, which takes the pose found then as the new
    // rest pose.
    _built = false;
}

// Adds the bone before recursing, so a parent's index is below those of its descendants. Children
// get the index rather than a reference, because push_back may move the array. A root keeps length
// 0, having no parent to be held to.
void SpringBones::AddChain(Transform* bone, int parent) {
    const int index = static_cast<int>(_joints.size());
    Joint joint;
    joint.transform = bone;
    joint.parent = parent;
    joint.restLocalRotation = bone->LocalRotation();
    joint.position = joint.previous = joint.restPosition = bone->Position();
    if (parent >= 0)
        joint.length = Vector3::Distance(_joints[static_cast<std::size_t>(parent)].position, joint.position);
    _joints.push_back(joint);
    for (int i = 0; i < bone->ChildCount(); ++i) AddChain(bone->GetChild(i), index);
}

void SpringBones::Setup() {
    _joints.clear();
    _childIndices.clear();
    if (_rootBones.empty()) {
        Transform* own = GetTransform();
        for (int i = 0; i < own->ChildCount(); ++i) AddChain(own->GetChild(i), -1);
    } else {
        for (const auto& root : _rootBones)
            if (Transform* t = root.Get()) AddChain(t, -1);
    }
    // Each joint's children as one range, in hierarchy order.
    for (std::size_t j = 0; j < _joints.size(); ++j) {
        _joints[j].childBegin = static_cast<int>(_childIndices.size());
        // Starting at j + 1 is enough because children come later in the array. The scan is
        // quadratic in the number of joints, but runs only in Setup.
        for (std::size_t k = j + 1; k < _joints.size(); ++k)
            if (_joints[k].parent == static_cast<int>(j)) _childIndices.push_back(static_cast<int>(k));
        _joints[j].childCount = static_cast<int>(_childIndices.size()) - _joints[j].childBegin;
    }
    _accumulator = 0.0f;
    _built = true;
    _resetPending = false;
}

void SpringBones::ResetPose() {
    if (!_built) return;
    // All rotations are restored before any position is read, since a bone's position depends on
    // the rotations of its ancestors.
    for (Joint& j : _joints)
        if (Transform* t = j.transform.Get()) t->SetLocalRotation(j.restLocalRotation);
    for (Joint& j : _joints)
        if (Transform* t = j.transform.Get()) j.position = j.previous = j.restPosition = t->Position();
}

// Packs the active shapes at the front of _shapes. Entries from _shapeCount on may be left over
// from earlier steps and must not be read.
void SpringBones::CaptureShapes() {
    if (_shapes.size() != _colliders.size()) _shapes.resize(_colliders.size());  // a list set through content
    _shapeCount = 0;
    for (const auto& ref : _colliders)
        if (const SpringBoneCollider* c = ref.Get(); c && c->IsActiveAndEnabled())
            _shapes[static_cast<std::size_t>(_shapeCount++)] = c->GetWorldShape();
}

void SpringBones::StepOnce() {
    if (!_built) Setup();
    CaptureShapes();
    const float h = _stepTime;
    // Share of the way to rest covered in one step: the default 200 at 1/60 s gives 200 / 3600,
    // about 0.056. At the cap of 1 the pull lands on the rest position.
    const float pull = std::min(_stiffness * h * h, 1.0f);
    const Vector3 fall = _gravity * (h * h);
    const float keep = 1.0f - _drag;
    for (Joint& joint : _joints) {
        Transform* t = joint.transform.Get();
        if (!t) continue;
        if (joint.parent < 0) joint.position = joint.previous = t->Position();  // pinned to its animated parent
        // A leaf has no child to aim at, so its rotation is left alone.
        if (joint.childCount == 0) continue;
        // The bone in its rest pose under its parent (already turned this step), then its children's points.
        t->SetLocalRotation(joint.restLocalRotation);
        const Quaternion restRotation = t->Rotation();
        const Vector3 head = t->Position();
        for (int c = 0; c < joint.childCount; ++c) {
            Joint& child =
                    _joints[static_cast<std::size_t>(_childIndices[static_cast<std::size_t>(joint.childBegin + c)])];
            const Transform* ct = child.transform.Get();
            if (!ct) continue;
            child.restPosition = ct->Position();
            const Vector3 x = child.position;
            // Speed is not stored: x - previous is the last step's movement, of which a drag of
            // 0.1 keeps 0.9.
            Vector3 next = x + (x - child.previous) * keep + (child.restPosition - x) * pull + fall;
            next = AtLength(head, next, child.length, child.restPosition);
            // Out of the shapes and back to length; a second pass settles what the length undid against a face.
            for (int pass = 0; pass < 2; ++pass) {
                bool pushed = false;
                for (int s = 0; s < _shapeCount; ++s)
                    pushed |= SpringBoneCollider::PushOut(_shapes[static_cast<std::size_t>(s)], next, _hitRadius);
                // Without a push the point still has its proper length from AtLength, so a further
                // pass would change nothing.
                if (!pushed) break;
                next = AtLength(head, next, child.length, child.restPosition);
            }
            // previous takes the point from before this step, so a collider's push also counts as
            // movement in the next one.
            child.previous = x;
            child.position = next;
        }
        const Joint& first =
                _joints[static_cast<std::size_t>(_childIndices[static_cast<std::size_t>(joint.childBegin)])];
        if (first.transform.Get())
            t->SetRotation(Quaternion::FromToRotation(first.restPosition - head, first.position - head) * restRotation);
    }
}

void SpringBones::OnEnabled() {
    if (_built) _resetPending = true;  // a chain switched back on starts from rest, not from a stale swing
}

void SpringBones::OnLateFrame() {
    if (!_built) Setup();
    if (_resetPending) {
        ResetPose();
        _resetPending = false;
    }
    _accumulator += Time::DeltaTime();
    int steps = 0;
    // A 0.11 s frame with 1/60 s steps owes 6.6 steps: four run, and the fmod below drops two
    // whole ones but keeps the 0.6 step (0.01 s) for the next frame.
    while (_accumulator >= _stepTime && steps < kMaxStepsPerFrame) {
        StepOnce();
        _accumulator -= _stepTime;
        ++steps;
    }
    if (_accumulator >= _stepTime) _accumulator = std::fmod(_accumulator, _stepTime);
}

}  // namespace engine
