#pragma once

#include <vector>

#include "engine/animation/SpringBoneCollider.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
struct RecordFields;

class Transform;

/// Spring dynamics for the bone chains below its object: every transform under a root bone swings as a verlet
/// point that keeps its distance to its parent, is pulled back towards its rest pose (stiffness), loses speed
/// (drag), falls (gravity) and is pushed out of the listed colliders. Each bone turns to aim at its first child.
///
/// The rest pose is the pose when the bones first run; the simulation then owns the bones' rotations. It runs
/// after the frame's updates in fixed steps of scaled time (at most a few per frame; the rest is dropped), so
/// the same frames give the same swing. Nothing is allocated per frame once it runs.
class SpringBones : public MonoBehaviour {
public:
    using ColliderList = std::vector<Ref<SpringBoneCollider>>;

    /// Runs after the game's late updates, so animated parents have moved first.
    static constexpr int kExecutionOrder = 30000;

    /// The colliders the bones keep out of.
    const ColliderList& Colliders() const { return _colliders; }
    /// Replaces the collider list.
    void SetColliders(ColliderList colliders);
    /// True once a list was set (by content or code).
    bool CollidersSet() const { return _collidersSet; }

    /// Pull towards the rest pose, per second squared (limited so one step never overshoots).
    float Stiffness() const { return _stiffness; }
    void SetStiffness(float stiffness) { _stiffness = stiffness < 0.0f ? 0.0f : stiffness; }
    /// Fraction of its speed a point loses each step, 0..1.
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0.0f ? 0.0f : (drag > 1.0f ? 1.0f : drag); }
    /// Acceleration on every point, world units per second squared.
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity) { _gravity = gravity; }
    /// Radius of each point against the colliders, world units.
    float HitRadius() const { return _hitRadius; }
    void SetHitRadius(float radius) { _hitRadius = radius < 0.0f ? 0.0f : radius; }
    /// Seconds per simulation step (above 0).
    float StepTime() const { return _stepTime; }
    void SetStepTime(float seconds) { _stepTime = seconds > 1e-4f ? seconds : 1e-4f; }
    /// The chain roots; empty means every child of this object.
    const std::vector<Ref<Transform>>& RootBones() const { return _rootBones; }
    void SetRootBones(std::vector<Ref<Transform>> roots);

    /// Takes the bones below the roots and their current pose as the rest pose (done on the first run).
    void Setup();
    /// Number of transforms the bones move (roots included).
    int BoneCount() const { return static_cast<int>(_joints.size()); }
    /// Simulated position of bone i (in setup order: depth-first from each root).
    Vector3 BonePosition(int i) const { return _joints.at(static_cast<std::size_t>(i)).position; }
    /// Puts the bones back in their rest pose, at rest.
    void ResetPose();
    /// Advances the simulation by one step of StepTime seconds.
    void StepOnce();

protected:
    void OnEnabled() override;
    void OnLateFrame() override;

private:
    friend struct RecordFields<SpringBones>;  // serialized fields, listed where the type registers

    struct Joint {
        Ref<Transform> transform;
        int parent = -1;     // joint index, -1 for a chain root
        int childBegin = 0;  // range in _childIndices
        int childCount = 0;
        Quaternion restLocalRotation;
        float length = 0.0f;  // distance to the parent at rest
        Vector3 position, previous;
        Vector3 restPosition;  // scratch of a step: where the rest pose puts it
    };

    void AddChain(Transform* bone, int parent);
    void CaptureShapes();

    ColliderList _colliders;
    bool _collidersSet = false;
    std::vector<Ref<Transform>> _rootBones;
    float _stiffness = 200.0f;
    float _drag = 0.1f;
    Vector3 _gravity;
    float _hitRadius = 0.02f;
    float _stepTime = 1.0f / 60.0f;

    std::vector<Joint> _joints;
    std::vector<int> _childIndices;
    std::vector<SpringBoneCollider::WorldShape> _shapes;  // sized with the list; filled each step
    int _shapeCount = 0;
    float _accumulator = 0.0f;
    bool _built = false;
    bool _resetPending = false;
};

}  // namespace engine
