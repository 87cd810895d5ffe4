/*
 * Answers ray, sweep and overlap queries by running them through Bullet and translating each
 * result back into the engine's own collider records. Callback objects carry the query filter into
 * Bullet: needsCollision rejects whole objects early, and addSingleResult then finds the collider
 * and filters it again. Ray hits go through an exact primitive test first and fall back on
 * Bullet's own fraction and normal when the shape is not a primitive. Single rays, batches and the
 * long-ray second pass all end in Raycast, while sphere and capsule casts share Sweep, and the
 * overlap queries share one contact probe. The queries keep their state in local callbacks, which
 * hold references to the filter and must not outlive the call.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/core/ScratchVector.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

// Ray, sweep and overlap queries of the physics world and their Bullet result callbacks.
namespace engine::detail {

namespace {

// Rays longer than this get a second, short pass for precision; "unlimited" rays are this long.
constexpr float kRefineLength = 200.0f;
// Finite distances are capped here as well, so this is the longest ray or sphere cast that reaches
// Bullet.
constexpr float kFarDistance = 1e5f;
// Rays start this far behind their origin (more than Bullet's 0.04 m margin).
constexpr float kRayLeadIn = 0.1f;

// The unit direction and length of a query ray; false when it has no direction or no length. A direction that is
// already of unit length is taken as it is, which is what normalising it would give.
bool QueryRay(Vector3 direction, float maxDistance, Vector3& dir, float& length) {
    const float sqr = direction.SqrMagnitude();
    // The exact comparison with 1 only skips work: a direction that is a rounding step away from
    // unit length is normalised again.
    dir = sqr == 1.0f ? direction : direction.Normalized();
    if (dir == Vector3::Zero()) return false;
    // A distance of 250 stays 250, 1e6 becomes 1e5, and infinity or NaN also selects 1e5. Zero and
    // negative finite distances pass through here and are refused by the next line.
    length = std::isfinite(maxDistance) ? std::min(maxDistance, kFarDistance) : kFarDistance;
    return length > 0;
}

// Keeps the triangle index of a mesh hit; its uv is worked out only when asked for.
void FillMeshHit(const PhysicsWorld&, HitRec& hit, int triangleIndex) {
    // The kind check matters because Bullet uses the same field for a compound's child index: a
    // lone box in a compound can arrive with 0, which is not a triangle.
    if (hit.collider->desc.kind == ShapeDesc::Kind::ConcaveMesh) hit.triangleIndex = triangleIndex;
}

// For a body with several children and a mesh among them, Bullet's hit info loses the child index, so
// the ray is tested against each child alone.
int ResolveCompoundChildByRay(const BodyRec& b, const btVector3& from, const btVector3& to, int& triangle) {
    const btCompoundShape* compound = b.bullet->compound.get();
    const btTransform& bodyT = b.bullet->body->getWorldTransform();
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    // Stays -1 when the ray meets no child, and is then handed on as the child index.
    int best = -1;
    // Hit fractions lie between 0 and 1, so starting at 2 lets the first child hit win.
    btScalar bestFraction = 2;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        // Remembers the triangle beside the closest hit. Bullet reports only hits no farther than
        // the current closest one, so the last index stored belongs to the hit that is kept.
        struct Tri : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            int tri = -1;
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool n) override {
                if (r.m_localShapeInfo != nullptr) tri = r.m_localShapeInfo->m_triangleIndex;
                return ClosestRayResultCallback::addSingleResult(r, n);
            }
        } tcb(from, to);
        // A temporary object that is never added to the world; it only lends the child shape a
        // transform for the single-object ray test.
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btCollisionShape*>(compound->getChildShape(i)));
        // The body transform goes on the left, because the child's is relative to the body: an
        // unrotated body at x = 10 with a child at x = 2 puts the child at x = 12.
        btTransform childT = bodyT * compound->getChildTransform(i);
        probe.setWorldTransform(childT);
        btCollisionWorld::rayTestSingle(fromT, toT, &probe, probe.getCollisionShape(), childT, tcb);
        if (tcb.hasHit() && tcb.m_closestHitFraction < bestFraction) {
            bestFraction = tcb.m_closestHitFraction;
            best = i;
            // Written only when a child takes the lead, so index and child stay paired. A convex
            // child brings -1, which clears the index of a mesh child that lies farther away.
            triangle = tcb.tri;
        }
    }
    return best;
}

// Keeps the closest hit that passes the filter. The base class holds fraction, object and normal,
// while best, bestTriangle and bestExact describe the same hit, so they have to change together.
// best.distance has a meaning only while bestExact is true.
struct FilteredClosestRay : btCollisionWorld::ClosestRayResultCallback {
    const QueryFilter& filter;
    const PhysicsWorld& w;
    HitRec best;
    int bestTriangle = -1;
    bool bestExact = false;  ///< best came from the exact primitive test: best.distance is in world units
    double skip = 0;         ///< metres at the ray's start that belong to a lead-in, not to the query
    FilteredClosestRay(const btVector3& from, const btVector3& to, const QueryFilter& f, const PhysicsWorld& world)
        : ClosestRayResultCallback(from, to), filter(f), w(world) {}
    // The whole cast length, lead-in included. Fractions refer to this length and not to the
    // distance the caller asked for.
    double RayLength() const { return (m_rayToWorld - m_rayFromWorld).length(); }
    // Replaces Bullet's group and mask check instead of adding to it. It judges the whole object,
    // so a body that passes can still hold colliders that addSingleResult refuses.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int triangle = -1;
        ColliderRec* c = ResolveRayCollider(r, triangle);
        // The returned fraction tells Bullet how much of the ray is still of interest. Returning
        // the current closest value ignores this hit without shortening the ray, so colliders
        // behind a filtered one are still found.
        if (c == nullptr || !PassesFilter(c, filter)) return m_closestHitFraction;
        double distance = 0;
        btVector3 normal;
        // The exact test can overrule Bullet: a Miss discards a hit that Bullet reported, and a
        // Hit replaces its distance and normal.
        switch (ExactHit(r, *c, distance, normal)) {
            case RayPrimitiveResult::Miss:
                return m_closestHitFraction;
            case RayPrimitiveResult::Hit: {
                if (distance < skip) return m_closestHitFraction;  // within the lead-in: behind the query's start
                // Bullet's margin hit lies at or before the surface, so the exact one still competes fairly.
                auto f = static_cast<btScalar>(distance / RayLength());
                // The first hit is taken without comparison, so a surface exactly at the ray's
                // end, with f = 1 against the initial fraction of 1, still counts. After that, a
                // tie keeps the earlier hit.
                if (best.collider != nullptr && f >= m_closestHitFraction) return m_closestHitFraction;
                m_closestHitFraction = f;
                // hasHit() looks at this pointer alone; without it Raycast would treat the exact
                // hit as no hit.
                m_collisionObject = r.m_collisionObject;
                m_hitNormalWorld = normal;
                m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, f);
                best.collider = c;
                // Still measured from the start of the lead-in; Raycast takes the lead-in off.
                best.distance = static_cast<float>(distance);
                bestTriangle = -1;
                bestExact = true;
                return f;
            }
            case RayPrimitiveResult::NotPrimitive:
                // The fraction is turned into a distance before the comparison: for a 10 m query
                // with a 0.1 m lead-in the cast is 10.1 m long, so a fraction of 0.005 is about
                // 0.05 m and is dropped.
                if (r.m_hitFraction * RayLength() < skip) return m_closestHitFraction;
                break;
        }
        // The base class stores fraction, object, normal and point without comparing them, relying
        // on Bullet to report only hits no farther than the current closest one.
        btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        best.collider = c;
        bestTriangle = triangle;
        // An earlier exact hit may have set this; clearing it makes Raycast work from the fraction
        // and not from the old best.distance.
        bestExact = false;
        return f;
    }
    // Places the collider's shape in the world and runs the primitive test on the full cast, so
    // the distance counts from m_rayFromWorld. For a child of a compound body the object's
    // transform is only the body's, and the child's own offset has to be applied on top.
    RayPrimitiveResult ExactHit(const btCollisionWorld::LocalRayResult& r, const ColliderRec& c, double& distance,
                                btVector3& normal) const {
        const btCollisionObject* o = r.m_collisionObject;
        btTransform shape = o->getWorldTransform();
        if (o->getUserIndex() == kBodyCompound && c.childIndex >= 0 && c.body != nullptr && c.body->bullet)
            shape = shape * c.body->bullet->compound->getChildTransform(c.childIndex);
        return RayPrimitive(c, shape, m_rayFromWorld, m_rayToWorld, distance, normal);
    }
    // Turns a Bullet result into a collider, and sets triangle only where the index can be one.
    // The same Bullet field means a triangle for a mesh and a child for a compound, so the
    // object's layout decides how it is read.
    ColliderRec* ResolveRayCollider(btCollisionWorld::LocalRayResult& r, int& triangle) const {
        const btCollisionObject* o = r.m_collisionObject;
        int info = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (o->getUserIndex() == kStandaloneCollider) {
            triangle = info;
            return ResolveCollider(o, 0);
        }
        // Objects that are not standalone colliders carry their BodyRec in the user pointer, so
        // this cast depends on the check above.
        auto* b = static_cast<const BodyRec*>(o->getUserPointer());
        if (b->colliders.size() > 1 && BodyHasMeshChild(*b)) {
            int child = ResolveCompoundChildByRay(*b, m_rayFromWorld, m_rayToWorld, triangle);
            return ResolveCollider(o, child);
        }
        // With one collider the child is known to be 0, so the reported index can be passed on as
        // a possible triangle; FillMeshHit drops it for shapes that are not meshes.
        if (b->colliders.size() == 1) {
            triangle = info;
            return ResolveCollider(o, 0);
        }
        return ResolveCollider(o, info);  // convex children report their child index here
    }
};

}  // namespace

// Finds the nearest hit in one Bullet cast, then reports it relative to the query's own origin.
// Exact primitive hits return at once; other hits are derived from the fraction and, on long rays,
// cast again from close by.
std::optional<HitRec> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                            const QueryFilter& f) const {
    Vector3 dir;
    float length = 0;
    if (!QueryRay(direction, maxDistance, dir, length)) return std::nullopt;
    // Bullet finds no hit for a ray that starts within a shape's collision margin: a ray from just above a floor
    // misses it, and a ray shorter than the margin never hits the surface it crosses. So every ray is cast from a
    // lead-in behind its start, and hits within the lead-in are dropped.
    const float leadIn = kRayLeadIn;
    // Only the start moves back and the end stays put, so the cast is length + leadIn long.
    btVector3 from = ToBt(origin - dir * leadIn), to = ToBt(origin + dir * length);
    FilteredClosestRay cb(from, to, f, *this);
    cb.skip = leadIn;
    _impl->world.rayTest(from, to, cb);
    if (!cb.hasHit() || cb.best.collider == nullptr) return std::nullopt;
    HitRec hit = cb.best;
    if (cb.bestExact) {
        // An exact hit 5.1 along the cast is 5.0 from the origin. The point is then rebuilt from
        // the origin, so point and distance agree.
        hit.distance -= leadIn;
        hit.point = origin + dir * hit.distance;
        hit.normal = FromBt(cb.m_hitNormalWorld);
        return hit;
    }
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    // The fraction covers the lead-in too: with length 10 and fraction 0.5 this gives 0.5 * 10.1 -
    // 0.1 = 4.95.
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * (length + leadIn) - leadIn;
    if (length > kRefineLength) {
        // A float fraction of a very long ray is coarse; a short ray through the hit gives the exact spot.
        float back = std::max(0.0f, hit.distance - 1.0f);
        // For a coarse hit at 640.3 the second ray starts at 639.3 and is at most 2 long, and
        // adding 639.3 restores the full distance. Being shorter than kRefineLength, it cannot
        // recurse again. If it finds nothing, the coarse hit below is returned.
        if (auto fine = Raycast(origin + dir * back, dir, std::min(length - back, 2.0f), f)) {
            fine->distance += back;
            return fine;
        }
    }
    FillMeshHit(*this, hit, cb.bestTriangle);
    return hit;
}

std::vector<HitRec> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                             const QueryFilter& f) const {
    std::vector<HitRec> hits;
    RaycastAll(origin, direction, maxDistance, f, hits);
    return hits;
}

// Gives at most one hit per collider, the nearest, sorted by distance. The caller's vector is
// reused, so its capacity survives from query to query.
void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& f,
                              std::vector<HitRec>& hits) const {
    // Cleared before the ray is checked, so an unusable ray leaves an empty list and not the
    // previous results.
    hits.clear();
    Vector3 dir;
    float length = 0;
    if (!QueryRay(direction, maxDistance, dir, length)) return;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    struct Nearest {
        ColliderRec* collider;
        HitRec hit;
        int triangle;
    };
    ScratchVector<Nearest> nearestList;  // the nearest hit of each collider met, kept between queries
    // Borrows the filter, collider lookup and exact test of the base, but not its closest-hit
    // fields: m_closestHitFraction is never lowered here.
    struct All : FilteredClosestRay {
        All(const btVector3& a, const btVector3& b, const QueryFilter& q, const PhysicsWorld& world,
            std::vector<Nearest>& list)
            : FilteredClosestRay(a, b, q, world), nearest(list) {}
        std::vector<Nearest>& nearest;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            int triangle = -1;
            ColliderRec* c = ResolveRayCollider(r, triangle);
            // Each path returns 1, the full ray, because a smaller value would let Bullet skip
            // colliders farther along.
            if (c == nullptr || !PassesFilter(c, filter)) return 1;
            HitRec h;
            h.collider = c;
            double distance = 0;
            btVector3 exactNormal;
            RayPrimitiveResult exact = ExactHit(r, *c, distance, exactNormal);
            if (exact == RayPrimitiveResult::Miss) return 1;
            if (exact == RayPrimitiveResult::Hit) {
                // Stored as a fraction for now, so that exact hits and Bullet's own compare on the
                // same scale; the loop after the cast multiplies by the length.
                h.distance = static_cast<float>(distance / RayLength());
                h.point = FromBt(m_rayFromWorld) +
                          FromBt(m_rayToWorld - m_rayFromWorld).Normalized() * static_cast<float>(distance);
                h.normal = FromBt(exactNormal);
                triangle = -1;
            } else {
                h.distance = static_cast<float>(r.m_hitFraction);
                h.point = FromBt(m_rayFromWorld.lerp(m_rayToWorld, r.m_hitFraction));
                // Bullet may give the normal in the object's space; it then needs the object's
                // rotation, but not its position.
                btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                h.normal = FromBt(n).Normalized();
            }
            // A mesh can report several triangles for one ray. Fractions of 0.4 and then 0.25
            // leave a single entry at 0.25, with point, normal and triangle replaced along with
            // it.
            auto it = std::find_if(nearest.begin(), nearest.end(), [c](const Nearest& n) { return n.collider == c; });
            if (it == nearest.end())
                nearest.push_back({c, h, triangle});
            else if (h.distance < it->hit.distance)
                *it = {c, h, triangle};
            return 1;  // keep collecting
        }
    } cb(from, to, f, *this, *nearestList);
    _impl->world.rayTest(from, to, cb);
    // In collider order, as they came out of an ordered map before: equal distances keep their order.
    std::sort(nearestList->begin(), nearestList->end(),
              [](const Nearest& a, const Nearest& b) { return std::less<ColliderRec*>()(a.collider, b.collider); });
    for (const Nearest& entry : *nearestList) {
        HitRec h = entry.hit;
        // Back from fraction to distance: 0.25 of a 40 m ray is 10 m.
        h.distance *= length;
        FillMeshHit(*this, h, entry.triangle);
        hits.push_back(h);
    }
    std::sort(hits.begin(), hits.end(), [](const HitRec& a, const HitRec& b) { return a.distance < b.distance; });
}

// Saves work when many rays lie close together: one broadphase query collects the object bounds
// near the whole batch, and a ray is cast only if its own box touches one of them. The return
// value counts rays cast, not rays that hit.
int PhysicsWorld::RaycastBatch(std::span<const RayQuery> rays, const QueryFilter& f,
                               std::span<std::optional<HitRec>> out) const {
    // Clears the whole output, so skipped rays, and entries beyond the number of rays, read as no
    // hit.
    for (auto& o : out) o.reset();
    if (rays.empty()) return 0;
    // Each ray's box with its lead-in and a margin, and the box round all of them.
    auto rayBox = [](const RayQuery& r, btVector3& lo, btVector3& hi) {
        Vector3 dir;
        float length = 0;
        if (!QueryRay(r.direction, r.maxDistance, dir, length)) return false;
        const btVector3 a = ToBt(r.origin - dir * kRayLeadIn), b = ToBt(r.origin + dir * length);
        // Without padding, a ray along an axis would have a box with no thickness.
        const btVector3 margin(0.05f, 0.05f, 0.05f);
        lo = a;
        // Taking minimum and maximum per axis makes the box right for any direction: from x = 5
        // towards -x for 10 m, the ends are 5.1 and -5, and the padded range is -5.05 to 5.15.
        lo.setMin(b);
        lo -= margin;
        hi = a;
        hi.setMax(b);
        hi += margin;
        return true;
    };
    // Starts inside out, so the first usable ray sets both corners. If no ray is usable it stays
    // that way, which is why any is checked before the broadphase is asked.
    btVector3 allLo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), allHi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT,
                                                                          -BT_LARGE_FLOAT);
    bool any = false;
    for (const RayQuery& r : rays) {
        btVector3 lo, hi;
        if (!rayBox(r, lo, hi)) continue;
        allLo.setMin(lo);
        allHi.setMax(hi);
        any = true;
    }
    if (!any) return 0;
    struct Box {
        btVector3 lo, hi;
    };
    ScratchVector<Box> candidates;  // the bounds of the objects the batch can meet, kept between batches
    // Applies the same whole-object filter as the ray callback, so objects the rays would ignore
    // do not cause casts.
    struct Gather : btBroadphaseAabbCallback {
        const QueryFilter& filter;
        std::vector<Box>& boxes;
        Gather(const QueryFilter& q, std::vector<Box>& b) : filter(q), boxes(b) {}
        bool process(const btBroadphaseProxy* proxy) override {
            if (ObjectPassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter))
                boxes.push_back({proxy->m_aabbMin, proxy->m_aabbMax});
            return true;
        }
    } gather(f, *candidates);
    _impl->world.getBroadphase()->aabbTest(allLo, allHi, gather);
    if (candidates->empty()) return 0;
    int traced = 0;
    // Stops at the shorter of the two spans; rays without an output slot are not cast.
    for (std::size_t i = 0; i < rays.size() && i < out.size(); ++i) {
        btVector3 lo, hi;
        if (!rayBox(rays[i], lo, hi)) continue;
        // Boxes overlap only if their ranges meet on all three axes, with touching counted as
        // overlap. A slanted ray can pass this and still miss the object, so Raycast has the last
        // word.
        const bool near = std::any_of(candidates->begin(), candidates->end(), [&](const Box& b) {
            return lo.x() <= b.hi.x() && hi.x() >= b.lo.x() && lo.y() <= b.hi.y() && hi.y() >= b.lo.y() &&
                   lo.z() <= b.hi.z() && hi.z() >= b.lo.z();
        });
        if (!near) continue;
        ++traced;
        out[i] = Raycast(rays[i].origin, rays[i].direction, rays[i].maxDistance, f);
    }
    return traced;
}

namespace {

// Sweep counterpart of the ray callback: collider names the owner of the hit the base class
// currently holds as closest.
struct FilteredConvex : btCollisionWorld::ClosestConvexResultCallback {
    const QueryFilter& filter;
    ColliderRec* collider = nullptr;
    FilteredConvex(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        int info = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        int child = 0;
        if (o->getUserIndex() == kBodyCompound) {
            auto* b = static_cast<const BodyRec*>(o->getUserPointer());
            // The reported index is a child index only in a body with several colliders and no
            // mesh among them.
            child = (b->colliders.size() > 1 && !BodyHasMeshChild(*b)) ? info : 0;
        }
        ColliderRec* c = ResolveCollider(o, child);
        if (c == nullptr || !PassesFilter(c, filter)) return m_closestHitFraction;
        // Set just before the base class records the same hit, so collider and fraction stay
        // paired; refused hits return earlier and touch neither.
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

// Moves the shape from one point to the other without rotating it. The resulting distance is how
// far the shape's centre travels before contact: 0.3 of a 10 m path gives 3 m.
std::optional<HitRec> Sweep(const btDiscreteDynamicsWorld& world, const btConvexShape& shape, Vector3 from, Vector3 to,
                            const QueryFilter& f) {
    // Compares the squared length, so paths shorter than 1e-6 count as no movement and give no
    // hit.
    if ((to - from).SqrMagnitude() < 1e-12f) return std::nullopt;
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
    FilteredConvex cb(a.getOrigin(), b.getOrigin(), f);
    world.convexSweepTest(&shape, a, b, cb, 0.0f);
    if (!cb.hasHit() || cb.collider == nullptr) return std::nullopt;
    HitRec hit;
    hit.collider = cb.collider;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * (to - from).Magnitude();
    return hit;
}

// Collects the colliders touching a probe object, in the order Bullet reports them. Contact points
// themselves are not kept.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<ColliderRec*>& found;
    OverlapCollector(const QueryFilter& f, const btCollisionObject* p, std::vector<ColliderRec*>& out)
        : filter(f), probe(p), found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may hand over the pair in either order, so the probe is recognised by its address
        // and the other side is the one found.
        bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        int index = firstIsProbe ? index1 : index0;
        const btCollisionObject* o = other->getCollisionObject();
        int child = 0;
        // The wrapper's own index names the compound child when it is set; otherwise the index
        // passed with the contact is used.
        if (o->getUserIndex() == kBodyCompound) child = other->m_index >= 0 ? other->m_index : index;
        ColliderRec* c = ResolveCollider(o, child);
        // One collider can yield several contact points, so it is added only if not yet listed.
        if (c != nullptr && PassesFilter(c, filter) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

}  // namespace

std::optional<HitRec> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               const QueryFilter& f) const {
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || radius <= 0) return std::nullopt;
    float length = std::isfinite(maxDistance) ? std::min(maxDistance, kFarDistance) : kFarDistance;
    btSphereShape sphere(radius);
    return Sweep(_impl->world, sphere, origin, origin + dir * length, f);
}

std::optional<HitRec> PhysicsWorld::CapsuleCast(Vector3 from, Vector3 to, float radius, float height,
                                                const QueryFilter& f) const {
    // Bullet's capsule height leaves out the round ends: radius 0.5 and height 2 give a middle
    // part of 1. A height below twice the radius is raised to a middle part of 0, which is a
    // sphere. With no rotation applied, the capsule stands along Y.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
    return Sweep(_impl->world, capsule, from, to, f);
}

// Runs a contact test with a temporary object that is never added to the world. The object only
// points at the shape, so the shape has to live until the test ends.
static void Overlap(const btDiscreteDynamicsWorld& world, btCollisionShape& shape, Vector3 center, const QueryFilter& f,
                    std::vector<ColliderRec*>& out) {
    out.clear();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(f, &probe, out);
    // The cast is needed because Bullet's contactTest is not a const method.
    const_cast<btDiscreteDynamicsWorld&>(world).contactTest(&probe, cb);
}

static std::vector<ColliderRec*> Overlap(const btDiscreteDynamicsWorld& world, btCollisionShape& shape, Vector3 center,
                                         const QueryFilter& f) {
    std::vector<ColliderRec*> found;
    Overlap(world, shape, center, f, found);
    return found;
}

std::vector<ColliderRec*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, const QueryFilter& f) const {
    std::vector<ColliderRec*> found;
    OverlapSphere(center, radius, f, found);
    return found;
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, const QueryFilter& f,
                                 std::vector<ColliderRec*>& out) const {
    // The floor keeps Bullet from getting an empty sphere, while the distance check below still
    // uses the caller's radius. A negative radius therefore ends with an empty list, and with
    // radius 1 a collider whose closest point is 1.01 away is removed.
    btSphereShape sphere(std::max(radius, 1e-6f));
    Overlap(_impl->world, sphere, center, f, out);
    // Bullet's contact test also reports near misses within its contact-breaking distance (about 2 cm) and is
    // inexact for small boxes: each candidate is kept only when its exact closest point lies within the sphere.
    std::erase_if(out,
                  [&](const ColliderRec* c) { return Vector3::Distance(ClosestPoint(*c, center), center) > radius; });
}

std::vector<ColliderRec*> PhysicsWorld::OverlapCapsule(Vector3 center, float radius, float height,
                                                       const QueryFilter& f) const {
    // The height includes both caps, as in CapsuleCast: radius 0.25 and height 1 leave a middle
    // part of 0.5.
    btCapsuleShape capsule(std::max(radius, 1e-6f), std::max(0.0f, height - 2 * radius));
    return Overlap(_impl->world, capsule, center, f);
}

// Plain Bullet ray between two points, with Bullet's default filtering and none of the
// QueryFilter, lead-in or exact-test steps of Raycast. hitPoint is left untouched when nothing is
// hit.
bool PhysicsWorld::NativeRaycast(Vector3 from, Vector3 to, Vector3& hitPoint) const {
    btCollisionWorld::ClosestRayResultCallback cb(ToBt(from), ToBt(to));
    _impl->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return false;
    hitPoint = FromBt(cb.m_hitPointWorld);
    return true;
}

}  // namespace engine::detail
