#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/RaycastVehicle.h"
#include "engine/physics/detail/StepList.h"

namespace engine {
class Collider;
class Joint;
class Mesh;
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace engine::detail {

/// The engine's physics service: owns the world, keeps the components' records in step with their transforms
/// and runs inside the fixed step (sync transforms, joints and wheels, step, write back), then sends the trigger
/// and collision calls in the AfterPhysicsStep phase. Created on first use through Engine::Service. It watches the
/// transforms that carry its colliders and bodies, so a sync visits only those changed since the last one.
class PhysicsSystem final : private ITransformWatcher {
public:
    PhysicsSystem();
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The current engine's physics; throws std::runtime_error without an engine.
    static PhysicsSystem& Get();
    /// The current engine's physics if it was created, else nullptr.
    static PhysicsSystem* Find();

    /// The Bullet world wrapper.
    PhysicsWorld& World() { return _world; }
    /// Whether queries report triggers unless told otherwise.
    bool queriesHitTriggers = true;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);

    /// Pushes every changed transform into the world (also before queries, so they see this frame's poses). Visits
    /// only the colliders and bodies whose transform (or an ancestor, or their object's layer) changed since the
    /// last pass, and returns at once when none did.
    void SyncTransforms();
    /// One fixed step of dt seconds: sync, joints and wheels, simulate, write poses back.
    void Simulate(float dt);
    /// Sends the calls for the pairs found by the last step.
    void Dispatch();

    /// Triangle data of a mesh, shared by every collider made from the same mesh version.
    std::shared_ptr<const MeshShapeData> MeshData(const Mesh& mesh);

private:
    // The colliders and bodies on one watched transform.
    struct Watched {
        std::vector<Collider*> colliders;
        std::vector<Rigidbody*> bodies;
    };

    void AttachToBody(Collider& c);
    void OnTransformChanged(Transform& t) override;
    void OnTransformDestroyed(Transform& t) override;
    Watched& Watch(Transform& t);
    void Unwatch(Transform& t);
    void Forget(Transform& t);
    void SyncBody(Rigidbody& b);
    /// True when the collider needs rebuilding (a new layer, scale or place in its body).
    bool SyncCollider(Collider& c);
    /// Groups the enabled wheels by their body and readies each body's vehicle for a step of dt seconds.
    void PrepareVehicles(float dt);
    /// Drops the vehicle built on a body (before the body leaves the world).
    void DropVehicle(const BodyRec& body);

    PhysicsWorld _world;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    StepList<Joint> _joints;
    StepList<WheelCollider> _wheels;
    struct MeshEntry {
        std::uint64_t version = 0;
        std::weak_ptr<const MeshShapeData> data;
    };
    std::map<const Mesh*, MeshEntry> _meshes;
    // After the world: a vehicle takes itself out of the world it was added to.
    std::vector<std::unique_ptr<RaycastVehicle>> _vehicles;
    std::vector<std::pair<BodyRec*, WheelCollider*>> _wheelsByBody;  ///< scratch of PrepareVehicles
    std::vector<WheelCollider*> _vehicleWheels;                      ///< scratch of PrepareVehicles
    std::vector<FrameCallbackId> _callbacks;
    Engine* _engine = nullptr;
    std::unordered_map<Transform*, Watched> _watched;
    std::vector<Transform*> _changed;  ///< watched transforms changed since the last pass, each once
    std::vector<Transform*> _syncing;  ///< the ones a pass works through (kept for its storage)
    std::vector<Collider*> _rebuild;   ///< colliders a pass rebuilds (kept for its storage)
    bool _synced = false;              ///< false until the first pass and after bodies come or go
};

}  // namespace engine::detail
