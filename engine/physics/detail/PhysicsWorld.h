#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Pose.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Bullet stays behind this header: only opaque forward declarations leak.
class btCollisionObject;

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

struct ColliderRec;
struct BodyRec;
struct WorldImpl;

/// Triangle geometry shared by every mesh collider made from one mesh.
struct MeshShapeData {
    std::vector<Vector3> vertices;  ///< local units
    std::vector<Vector2> uv;        ///< empty when the mesh has no texture coordinates
    std::vector<std::uint32_t> indices;
};

/// What a collider is shaped like, in its object's local space (before scale).
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, ConcaveMesh };
    Kind kind = Kind::Box;
    Vector3 center;                 ///< local units
    Vector3 size = Vector3::One();  ///< box size, local units
    float radius = 0.5f;            ///< sphere and capsule radius
    float height = 2.0f;            ///< capsule height, caps included
    int direction = 1;              ///< capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const MeshShapeData> mesh;
};

/// One contact point of a touching pair, as seen from collider `a` of the pair.
struct ContactRec {
    Vector3 point;
    Vector3 normal;  ///< points from b towards a
    float separation = 0.0f;
    float impulse = 0.0f;  ///< newton seconds along the normal
};

/// A change in the contact state of two colliders, found after a step.
struct PairEvent {
    enum class Phase { Enter, Stay, Exit };
    Phase phase = Phase::Enter;
    bool trigger = false;
    ColliderRec* a = nullptr;
    ColliderRec* b = nullptr;
    std::vector<ContactRec> contacts;
    Vector3 impulse;           ///< total, acting on a
    Vector3 relativeVelocity;  ///< velocity of b minus velocity of a, before the step
};

/// A ray or sweep result.
struct HitRec {
    ColliderRec* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    int triangleIndex = -1;  ///< concave mesh hits only
};

/// Query filter: a layer mask and whether trigger colliders count.
struct QueryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool hitTriggers = true;
    const ColliderRec* exclude = nullptr;            ///< colliders of this one's body (or itself) are skipped
    std::function<bool(const ColliderRec*)> accept;  ///< extra test, when set
};

/// The rigid body state the world keeps for a Rigidbody component.
struct BodyRec {
    Rigidbody* owner = nullptr;
    WorldImpl* world = nullptr;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool kinematic = false;
    bool useGravity = true;
    float maxAngularVelocity = 7.0f;  ///< radians per second
    bool hasCenterOfMass = false;
    Vector3 centerOfMass;  ///< local units, relative to the object's origin
    int constraints = 0;   ///< RigidbodyConstraints bits
    bool continuous = false;
    int layer = 0;
    bool inWorld = false;
    Pose pose;                            ///< object origin, last synchronised
    Vector3 preStepVelocity;              ///< captured before each step for collision records
    std::vector<ColliderRec*> colliders;  ///< non-trigger children in compound order
    std::vector<ColliderRec*> triggers;   ///< trigger children, separate objects following the body
    std::unique_ptr<struct BodyBullet> bullet;

    BodyRec();
    ~BodyRec();
};

/// The collision state the world keeps for a Collider component.
struct ColliderRec {
    Collider* owner = nullptr;
    WorldImpl* world = nullptr;
    ShapeDesc desc;
    Vector3 scale = Vector3::One();  ///< object's lossy scale
    bool trigger = false;
    int layer = 0;
    float friction = 0.6f;
    float bounciness = 0.0f;
    bool inWorld = false;
    BodyRec* body = nullptr;  ///< attached body, when any
    Pose localInBody;         ///< pose of the collider's object relative to the body's object
    Pose pose;                ///< world pose of the collider's object
    int childIndex = -1;      ///< index in the body's compound
    std::unique_ptr<struct ColliderBullet> bullet;

    ColliderRec();
    ~ColliderRec();
};

/// The Bullet dynamics world behind the physics facility, with layers, ignore pairs, queries and pair
/// events. Records are owned by their components; the world only links them. Main thread only.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Gravity in metres per second squared.
    void SetGravity(Vector3 gravity);
    Vector3 Gravity() const;

    /// Adds or re-shapes a collider (also after its shape, scale, trigger flag, layer or body changed).
    void AddCollider(ColliderRec& c);
    /// Takes a collider out of the world; its pairs vanish without exit events.
    void RemoveCollider(ColliderRec& c);
    /// Takes a collider out while keeping its pairs, so a re-added collider continues them (stay, not enter).
    void RemoveColliderKeepPairs(ColliderRec& c);
    /// Adds a body; its colliders join through AddCollider with `body` set.
    void AddBody(BodyRec& b);
    /// Takes a body out; attached colliders become static until re-attached.
    void RemoveBody(BodyRec& b);
    /// Pushes mass, drag, flags and constraints of a body to Bullet.
    void ApplyBodySettings(BodyRec& b);

    /// Teleports a static collider (no body) to a new pose.
    void SetColliderPose(ColliderRec& c, const Pose& pose);
    /// Teleports a body, keeping its velocities.
    void SetBodyPose(BodyRec& b, const Pose& pose);
    /// Sets the target a kinematic body reaches over the next step.
    void MoveKinematic(BodyRec& b, const Pose& pose);
    /// The body's object pose after the last step.
    Pose BodyPose(const BodyRec& b) const;

    Vector3 Velocity(const BodyRec& b) const;
    void SetVelocity(BodyRec& b, Vector3 v);
    Vector3 AngularVelocity(const BodyRec& b) const;
    void SetAngularVelocity(BodyRec& b, Vector3 w);
    /// World-space centre of mass.
    Vector3 WorldCenterOfMass(const BodyRec& b) const;
    /// Force in newtons (or impulse in newton seconds) at a world point; `impulse` picks which.
    void ApplyForce(BodyRec& b, Vector3 force, std::optional<Vector3> atPoint, bool impulse);
    void ApplyTorque(BodyRec& b, Vector3 torque, bool impulse);
    void WakeUp(BodyRec& b);
    void Sleep(BodyRec& b);
    bool IsSleeping(const BodyRec& b) const;

    /// Layer matrix: whether layers a and b (0..31) collide.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreCollision(ColliderRec& a, ColliderRec& b, bool ignore);
    bool GetIgnoreCollision(const ColliderRec& a, const ColliderRec& b) const;

    /// Advances the simulation one fixed step of dt seconds and computes the pair events.
    void Step(float dt);
    /// Events found by the last Step, in a stable order.
    const std::vector<PairEvent>& Events() const { return _events; }
    /// Object pairs the broadphase hands to the contact search (pairs of touching bounds that can push each other or
    /// report a contact).
    int ContactSearchPairCount() const;

    std::optional<HitRec> Raycast(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& f) const;
    std::vector<HitRec> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& f) const;
    /// The same hits into hits (cleared first; its storage is reused).
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& f,
                    std::vector<HitRec>& hits) const;
    /// One ray of a batch.
    struct RayQuery {
        Vector3 origin;
        Vector3 direction;
        float maxDistance = 0.0f;
    };
    /// The closest hit of every ray into out (same order; none: no hit), with one filter. One broadphase pass over
    /// the joint bounds of the rays gathers the colliders any of them can meet; a ray is traced only when its own
    /// bounds touch one of theirs, so a batch far from everything costs one pass. Returns the rays traced. out must
    /// be as long as rays.
    int RaycastBatch(std::span<const RayQuery> rays, const QueryFilter& f, std::span<std::optional<HitRec>> out) const;
    std::optional<HitRec> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                     const QueryFilter& f) const;
    /// Capsule sweep between two centre positions; distance is along the sweep.
    std::optional<HitRec> CapsuleCast(Vector3 from, Vector3 to, float radius, float height, const QueryFilter& f) const;
    std::vector<ColliderRec*> OverlapSphere(Vector3 center, float radius, const QueryFilter& f) const;
    /// The same into out (cleared first), reusing its storage.
    void OverlapSphere(Vector3 center, float radius, const QueryFilter& f, std::vector<ColliderRec*>& out) const;
    std::vector<ColliderRec*> OverlapCapsule(Vector3 center, float radius, float height, const QueryFilter& f) const;
    /// Barycentric weights and uv of a point on triangle `triangle` of a concave mesh collider; false when the
    /// collider is no mesh or the index is out of range.
    bool MeshCoordinates(const ColliderRec& c, int triangle, Vector3 point, Vector3& barycentric, Vector2& uv) const;
    /// Closest point on a collider's surface to a world point; the point itself when inside.
    Vector3 ClosestPoint(const ColliderRec& c, Vector3 point) const;
    /// World-space axis-aligned bounds of a collider.
    void Bounds(const ColliderRec& c, Vector3& min, Vector3& max) const;

    /// The Bullet world, for the engine's joints and for side-by-side benchmarks.
    void* NativeWorld() const;
    /// A bare Bullet closest-hit ray test, the reference our Raycast is measured against.
    bool NativeRaycast(Vector3 from, Vector3 to, Vector3& hitPoint) const;
    /// The Bullet rigid body of a record, for joints.
    void* NativeBody(const BodyRec& b) const;

    /// Layers that layer collides with, as a mask.
    std::uint32_t LayerCollisionMask(int layer) const { return layer >= 0 && layer < 32 ? _layerMatrix[layer] : 0u; }

    /// Filter shared by the broadphase and the queries.
    bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    // The phases of a step, in order around Bullet's own.
    void PrepareStep(float dt);
    void ReadBackBodies();
    void CollectTouchingPairs();  // into _collected
    void UpdatePairEvents();      // from _collected into _events

    void RebuildBody(BodyRec& b);
    void RefreshPairs(ColliderRec& c);
    void RefreshObject(btCollisionObject* o);
    void ForgetPairsOf(const ColliderRec* c);
    void SyncTriggersOf(BodyRec& b);

    std::unique_ptr<WorldImpl> _impl;
    std::uint32_t _layerMatrix[32];
    std::set<std::pair<const ColliderRec*, const ColliderRec*>> _ignored;
    using TouchKey = std::pair<ColliderRec*, ColliderRec*>;
    std::vector<PairEvent> _events;
    std::vector<PairEvent> _collected;  ///< this step's touching pairs; the first _collectedCount are in use
    std::size_t _collectedCount = 0;
    std::vector<TouchKey> _touching, _touchingTriggers;  ///< sorted: the pairs touching after the last step
    std::vector<TouchKey> _nowTouching, _nowTriggers;    ///< scratch of UpdatePairEvents, kept for its storage
    std::vector<BodyRec*> _bodies;
    float _lastDt = 0.02f;

    friend struct WorldImpl;
};

}  // namespace engine::detail
