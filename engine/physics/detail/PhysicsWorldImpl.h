#pragma once

// Bullet-side state of the physics world, shared by its record keeping, queries and shapes. Engine-internal.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/TriggerMeshOverlap.h"

namespace engine::detail {

// Collision-object user index tells what the user pointer is.
constexpr int kStandaloneCollider = 1;
constexpr int kBodyCompound = 2;

inline Pose Compose(const Pose& a, const Pose& b) { return b.GetTransformedBy(a); }

inline Pose Inverse(const Pose& p) {
    Quaternion inv = Quaternion::Inverse(p.rotation);
    return {inv * (-p.position), inv};
}

inline Pose CenterOffset(const ColliderRec& c) {
    return {Vector3::Scale(c.desc.center, c.scale), Quaternion::Identity()};
}

inline btTransform PoseToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose PoseFromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

struct ColliderBullet {
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone colliders and triggers only
};

struct BodyBullet {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    Vector3 com;  // centre of mass in the object's frame
};

struct WorldImpl : btOverlapFilterCallback {
    PhysicsWorld* owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    TriggerMeshOverlap triggerMeshes{dispatcher, config};  // trigger pairs with meshes stop at the first triangle
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    explicit WorldImpl(PhysicsWorld* o) : owner(o) {
        world.getPairCache()->setOverlapFilterCallback(this);
        world.setGravity(btVector3(0, -9.81f, 0));
    }

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return owner->ShouldCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// The colliders a Bullet object stands for: one for standalone objects, the compound children for bodies.
template <typename F>
inline bool AnyCollider(const btCollisionObject* o, F&& f) {
    if (o->getUserIndex() == kStandaloneCollider) return f(static_cast<const ColliderRec*>(o->getUserPointer()));
    if (o->getUserIndex() == kBodyCompound) {
        auto* b = static_cast<const BodyRec*>(o->getUserPointer());
        for (const ColliderRec* c : b->colliders)
            if (f(c)) return true;
    }
    return false;
}

inline const BodyRec* BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyCompound) return static_cast<const BodyRec*>(o->getUserPointer());
    if (o->getUserIndex() == kStandaloneCollider) return static_cast<const ColliderRec*>(o->getUserPointer())->body;
    return nullptr;
}

/// Whether a Bullet object is a trigger collider (triggers are always objects of their own).
inline bool IsTriggerObject(const btCollisionObject* o) {
    return o->getUserIndex() == kStandaloneCollider && static_cast<const ColliderRec*>(o->getUserPointer())->trigger;
}

inline ColliderRec* ResolveCollider(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kStandaloneCollider)
        return static_cast<ColliderRec*>(const_cast<void*>(o->getUserPointer()));
    if (o->getUserIndex() == kBodyCompound) {
        auto* b = static_cast<BodyRec*>(const_cast<void*>(o->getUserPointer()));
        if (b->colliders.empty()) return nullptr;
        if (childIndex >= 0 && childIndex < static_cast<int>(b->colliders.size())) return b->colliders[childIndex];
        return b->colliders.front();
    }
    return nullptr;
}

inline bool PassesFilter(const ColliderRec* c, const QueryFilter& f) {
    if (((f.layerMask >> c->layer) & 1u) == 0) return false;
    if (c->trigger && !f.hitTriggers) return false;
    if (f.exclude != nullptr) {
        if (c == f.exclude) return false;
        if (f.exclude->body != nullptr && c->body == f.exclude->body) return false;
    }
    return !f.accept || f.accept(c);
}

inline bool ObjectPassesFilter(const btCollisionObject* o, const QueryFilter& f) {
    return AnyCollider(o, [&](const ColliderRec* c) { return PassesFilter(c, f); });
}

inline bool BodyHasMeshChild(const BodyRec& b) {
    return std::any_of(b.colliders.begin(), b.colliders.end(),
                       [](const ColliderRec* c) { return c->desc.kind == ShapeDesc::Kind::ConcaveMesh; });
}

inline Pose ColliderShapePose(const PhysicsWorld& w, const ColliderRec& c) {
    Pose objectPose = c.body != nullptr ? Compose(w.BodyPose(*c.body), c.localInBody) : c.pose;
    return Compose(objectPose, CenterOffset(c));
}

/// Box, sphere and capsule dimensions in scaled local units, as the Bullet shapes are built.
struct PrimitiveSize {
    Vector3 half;          ///< box half extents
    float radius = 0;      ///< sphere and capsule radius
    float halfHeight = 0;  ///< half the capsule's cylinder, caps excluded
    int axis = 1;          ///< capsule axis
};
PrimitiveSize ScaledPrimitive(const ColliderRec& c);

enum class RayPrimitiveResult { NotPrimitive, Hit, Miss };
/// The exact entry of the segment from-to into a box, sphere or capsule collider placed at `shapeWorld`: distance
/// from `from` and the world normal. Bullet's own ray tests on these shapes stop at the collision margin; a ray
/// that starts inside misses, as with Bullet.
RayPrimitiveResult RayPrimitive(const ColliderRec& c, const btTransform& shapeWorld, const btVector3& from,
                                const btVector3& to, double& distance, btVector3& normal);

/// The Bullet shape of a collider from its description and scale; mesh shapes keep their index arrays in `out`.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderRec& c, ColliderBullet& out);

}  // namespace engine::detail
