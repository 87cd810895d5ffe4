/*
 * Gives trigger pairs of a convex shape and a triangle mesh their own cheap Bullet algorithm and
 * leaves other pairs on the configuration's one. The constructor registers a create function for
 * each ordered pair of shape types; when Bullet needs an algorithm for a pair, that function looks
 * at the two objects and picks one of the two searches. The trigger search moves the convex shape
 * into the mesh's space, walks the triangles near it and stops testing at the first hit. The hit
 * becomes a single contact in a manifold that the algorithm keeps from step to step.
 */
#include "engine/physics/detail/TriggerMeshOverlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <new>

#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {

namespace {

// The convex shape as a segment swept by a sphere, in the mesh's space: exact for capsules and spheres, the bounding
// sphere for the rest. It rejects the triangles under the bounds that lie plainly apart before any GJK run.
struct SweptSphere {
    btVector3 a, b;
    btScalar radius = 0;

    // Projects p on the line through a and b and clamps the result to the segment. With a = (0,
    // -1, 0), b = (0, 1, 0) and p = (3, 5, 0), t is 12 / 4 = 3, clamped to 1, so the distance is
    // taken from b and is 5. When a and b coincide, t stays 0, which avoids a division by zero.
    btScalar DistanceTo(const btVector3& p) const {
        const btVector3 ab = b - a;
        const btScalar length2 = ab.length2();
        btScalar t = length2 > SIMD_EPSILON ? (p - a).dot(ab) / length2 : btScalar(0);
        t = std::clamp(t, btScalar(0), btScalar(1));
        return (a + ab * t - p).length();
    }
};

// inMesh takes the shape's own space to the mesh's. It must be free of scale, since the radius is
// used there unchanged.
SweptSphere BoundOf(const btConvexShape& shape, const btTransform& inMesh) {
    SweptSphere s;
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 half(0, 0, 0);
        // The half height covers the straight part alone; the round caps are accounted for by the
        // radius.
        half[capsule.getUpAxis()] = capsule.getHalfHeight();
        s.a = inMesh * half;
        s.b = inMesh * -half;
        s.radius = capsule.getRadius();
        return s;
    }
    btVector3 center;
    shape.getBoundingSphere(center, s.radius);
    s.a = s.b = inMesh * center;
    return s;
}

// Walks the triangles under the convex shape's bounds until one overlaps it.
class FirstOverlap : public btTriangleCallback {
public:
    FirstOverlap(const btConvexShape& convex, const btTransform& convexInMesh, btScalar triangleMargin)
        : _convex(convex), _convexInMesh(convexInMesh), _bound(BoundOf(convex, convexInMesh)),
          _triangleMargin(triangleMargin) {}

    // Tests in rising order of cost: a sphere check first, then GJK on the cores. The results are
    // written before found is set, so they are meaningful only when found is true.
    void processTriangle(btVector3* triangle, int, int) override {
        // Bullet's callback has no way to end the walk, so the triangles after the first hit are
        // turned away here.
        if (found) return;
        const btVector3 centroid = (triangle[0] + triangle[1] + triangle[2]) / btScalar(3);
        // The centroid and spread form a sphere around the triangle. For (0,0,0), (3,0,0), (0,3,0)
        // the centroid is (1,1,0) and the spread about 2.24; with a bound radius of 0.5 and a
        // margin of 0.04, a segment more than about 2.78 from the centroid is rejected.
        const btScalar spread = std::max({(triangle[0] - centroid).length(), (triangle[1] - centroid).length(),
                                          (triangle[2] - centroid).length()});
        if (_bound.DistanceTo(centroid) > _bound.radius + spread + _triangleMargin) return;
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        shape.setMargin(_triangleMargin);
        btGjkEpaSolver2::sResults r;
        const btScalar margins = _convex.getMargin() + _triangleMargin;
        // Distance works on the shapes' cores (without margins) and fails when the cores interpenetrate.
        if (btGjkEpaSolver2::Distance(&_convex, _convexInMesh, &shape, btTransform::getIdentity(),
                                      centroid - _convexInMesh.getOrigin(), r)) {
            // With margins of 0.04 on each side the sum is 0.08: a core distance of 0.1 is a miss,
            // while 0.05 is a hit with depth -0.03. Exactly 0.08 still counts, with depth 0.
            if (r.distance > margins) return;
            // The second witness lies on the second shape given to Distance, the triangle. Both
            // transforms were in mesh space, so the point is too.
            point = r.witnesses[1];
            depth = r.distance - margins;
        } else {
            if (r.status != btGjkEpaSolver2::sResults::Penetrating) return;  // a degenerate triangle
            // Interpenetrating cores have no closest points, so the centroid stands in for the
            // contact. The depth is then just the margins, not the true penetration, which would
            // take an EPA run.
            point = centroid;
            depth = -margins;
        }
        // The direction follows from the triangle's vertex order, not from the side the convex
        // shape is on. A triangle with almost no area gets the up axis instead of a division by a
        // near-zero length.
        const btVector3 n = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
        normal = n.length2() > SIMD_EPSILON ? n.normalized() : btVector3(0, 1, 0);
        found = true;
    }

    bool found = false;
    btVector3 point{0, 0, 0};   ///< on the triangle, mesh space
    btVector3 normal{0, 1, 0};  ///< the triangle's, mesh space
    btScalar depth = 0;         ///< at most 0

private:
    const btConvexShape& _convex;
    btTransform _convexInMesh;
    SweptSphere _bound;
    btScalar _triangleMargin;
};

// Holds one manifold for its pair, taken from the dispatcher at the first processCollision and
// released in the destructor.
class TriggerMeshAlgorithm final : public btCollisionAlgorithm {
public:
    explicit TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci) : btCollisionAlgorithm(ci) {}
    ~TriggerMeshAlgorithm() override {
        if (_manifold != nullptr) m_dispatcher->releaseManifold(_manifold);
    }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult* out) override {
        // Both orders are registered, so the mesh can arrive as either object.
        const bool meshFirst = w0->getCollisionShape()->isConcave();
        const btCollisionObjectWrapper* convexWrap = meshFirst ? w1 : w0;
        const btCollisionObjectWrapper* meshWrap = meshFirst ? w0 : w1;
        if (_manifold == nullptr)
            _manifold = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
        out->setPersistentManifold(_manifold);
        // One point a step says the pair overlaps; none says it does not.
        _manifold->clearManifold();

        const auto& convex = *static_cast<const btConvexShape*>(convexWrap->getCollisionShape());
        const auto& mesh = *static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
        const btTransform& meshWorld = meshWrap->getWorldTransform();
        // Working in the mesh's space moves one convex shape instead of every triangle.
        const btTransform convexInMesh = meshWorld.inverseTimes(convexWrap->getWorldTransform());
        const btScalar triangleMargin = mesh.getMargin();
        btVector3 min, max;
        convex.getAabb(convexInMesh, min, max);
        // Without this growth, a triangle that reaches the convex shape only by its margin could
        // lie outside the queried box and be missed.
        const btVector3 grow(triangleMargin, triangleMargin, triangleMargin);
        FirstOverlap search(convex, convexInMesh, triangleMargin);
        mesh.processAllTriangles(&search, min - grow, max + grow);
        if (!search.found) return;
        // The point is given on the second object of the result, its normal pointing from it to the first.
        btVector3 normal = meshWorld.getBasis() * search.normal;
        if (!meshFirst) normal = -normal;
        out->addContactPoint(normal, meshWorld * search.point, search.depth);
    }

    // A fraction of 1 lets the motion run through the whole step, so this pair does not limit
    // continuous movement.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return btScalar(1);
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_manifold != nullptr) manifolds.push_back(_manifold);
    }

private:
    btPersistentManifold* _manifold = nullptr;
};

// Chooses the search when an algorithm is created, not on every step. The general function belongs
// to the collision configuration and is not owned here.
struct TriggerMeshCreateFunc final : btCollisionAlgorithmCreateFunc {
    explicit TriggerMeshCreateFunc(btCollisionAlgorithmCreateFunc* general) : _general(general) {}

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
        if (!IsTriggerObject(w0->getCollisionObject()) && !IsTriggerObject(w1->getCollisionObject()))
            return _general->CreateCollisionAlgorithm(ci, w0, w1);
        // The memory comes from the dispatcher, which also takes it back after Bullet has run the
        // destructor; it must not be released with delete.
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerMeshAlgorithm));
        return new (memory) TriggerMeshAlgorithm(ci);
    }

private:
    btCollisionAlgorithmCreateFunc* _general;
};

}  // namespace

TriggerMeshOverlap::TriggerMeshOverlap(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
    for (int mesh : {static_cast<int>(TRIANGLE_MESH_SHAPE_PROXYTYPE),
                     static_cast<int>(SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE)}) {
        for (int convex = 0; convex < CONCAVE_SHAPES_START_HERE; ++convex) {
            if (!btBroadphaseProxy::isConvex(convex)) continue;
            for (auto [a, b] : {std::pair{convex, mesh}, std::pair{mesh, convex}}) {
                // The fallback is looked up for the same ordered pair, so that a mesh-first pair
                // still gets the configuration's mesh-first search.
                auto f = std::make_unique<TriggerMeshCreateFunc>(config.getCollisionAlgorithmCreateFunc(a, b));
                dispatcher.registerCollisionCreateFunc(a, b, f.get());
                // The dispatcher keeps the raw pointer registered above, so ownership stays here.
                // Moving the unique_ptr does not change the object's address.
                _createFuncs.push_back(std::move(f));
            }
        }
    }
}

// Defined here because the header merely forward-declares the create function type, and the
// unique_ptrs need it complete to delete their objects.
TriggerMeshOverlap::~TriggerMeshOverlap() = default;

}  // namespace engine::detail
