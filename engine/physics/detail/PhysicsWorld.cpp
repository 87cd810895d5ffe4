#include "engine/physics/detail/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/physics/detail/BulletConvert.h"

namespace engine::detail {

namespace {

// Collision-object user index tells what the user pointer is.
constexpr int kStandaloneCollider = 1;
constexpr int kBodyCompound = 2;

// Rays longer than this get a second, short pass for precision; "unlimited" rays are this long.
constexpr float kRefineLength = 200.0f;
constexpr float kFarDistance = 1e5f;

// Contacts farther apart than this are Bullet's look-ahead, not a touch.
constexpr float kTouchSlop = 0.005f;

Pose Compose(const Pose& a, const Pose& b) { return {a.position + a.rotation * b.position, a.rotation * b.rotation}; }

Pose Inverse(const Pose& p) {
    Quaternion inv = Quaternion::Inverse(p.rotation);
    return {inv * (-p.position), inv};
}

Pose CenterOffset(const ColliderRec& c) { return {Vector3::Scale(c.desc.center, c.scale), Quaternion::Identity()}; }

btTransform PoseToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
Pose PoseFromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

// Ordered by address so (a, b) and (b, a) name one pair; by value, never references to the arguments.
std::pair<const ColliderRec*, const ColliderRec*> PairKey(const ColliderRec* a, const ColliderRec* b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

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

ColliderRec::ColliderRec() = default;
ColliderRec::~ColliderRec() {
    if (world != nullptr && inWorld) world->owner->RemoveCollider(*this);
}

BodyRec::BodyRec() = default;
BodyRec::~BodyRec() {
    if (world != nullptr && inWorld) world->owner->RemoveBody(*this);
}

namespace {

// The colliders a Bullet object stands for: one for standalone objects, the compound children for bodies.
template <typename F>
bool AnyCollider(const btCollisionObject* o, F&& f) {
    if (o->getUserIndex() == kStandaloneCollider) return f(static_cast<const ColliderRec*>(o->getUserPointer()));
    if (o->getUserIndex() == kBodyCompound) {
        auto* b = static_cast<const BodyRec*>(o->getUserPointer());
        for (const ColliderRec* c : b->colliders)
            if (f(c)) return true;
    }
    return false;
}

const BodyRec* BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyCompound) return static_cast<const BodyRec*>(o->getUserPointer());
    if (o->getUserIndex() == kStandaloneCollider) return static_cast<const ColliderRec*>(o->getUserPointer())->body;
    return nullptr;
}

ColliderRec* ResolveCollider(const btCollisionObject* o, int childIndex) {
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

bool PassesFilter(const ColliderRec* c, const QueryFilter& f) {
    if (((f.layerMask >> c->layer) & 1u) == 0) return false;
    if (c->trigger && !f.hitTriggers) return false;
    if (f.exclude != nullptr) {
        if (c == f.exclude) return false;
        if (f.exclude->body != nullptr && c->body == f.exclude->body) return false;
    }
    return !f.accept || f.accept(c);
}

bool ObjectPassesFilter(const btCollisionObject* o, const QueryFilter& f) {
    return AnyCollider(o, [&](const ColliderRec* c) { return PassesFilter(c, f); });
}

bool BodyHasMeshChild(const BodyRec& b) {
    return std::any_of(b.colliders.begin(), b.colliders.end(),
                       [](const ColliderRec* c) { return c->desc.kind == ShapeDesc::Kind::ConcaveMesh; });
}

Pose ColliderShapePose(const PhysicsWorld& w, const ColliderRec& c) {
    Pose objectPose = c.body != nullptr ? Compose(w.BodyPose(*c.body), c.localInBody) : c.pose;
    return Compose(objectPose, CenterOffset(c));
}

// Barycentric weights of p on triangle abc (p assumed on or near the plane).
Vector3 Barycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
    float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
    float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
    float denom = d00 * d11 - d01 * d01;
    if (std::fabs(denom) < 1e-20f) return {1, 0, 0};
    float v = (d11 * d20 - d01 * d21) / denom;
    float w = (d00 * d21 - d01 * d20) / denom;
    return {1.0f - v - w, v, w};
}

Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // Region tests on the triangle's Voronoi regions.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Keeps the triangle index of a mesh hit; its uv is worked out only when asked for.
void FillMeshHit(const PhysicsWorld&, HitRec& hit, int triangleIndex) {
    if (hit.collider->desc.kind == ShapeDesc::Kind::ConcaveMesh) hit.triangleIndex = triangleIndex;
}

// For a body with several children and a mesh among them, Bullet's hit info loses the child index, so
// the ray is tested against each child alone.
int ResolveCompoundChildByRay(const BodyRec& b, const btVector3& from, const btVector3& to, int& triangle) {
    const btCompoundShape* compound = b.bullet->compound.get();
    const btTransform& bodyT = b.bullet->body->getWorldTransform();
    btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    int best = -1;
    btScalar bestFraction = 2;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        struct Tri : btCollisionWorld::ClosestRayResultCallback {
            using ClosestRayResultCallback::ClosestRayResultCallback;
            int tri = -1;
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool n) override {
                if (r.m_localShapeInfo != nullptr) tri = r.m_localShapeInfo->m_triangleIndex;
                return ClosestRayResultCallback::addSingleResult(r, n);
            }
        } tcb(from, to);
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btCollisionShape*>(compound->getChildShape(i)));
        btTransform childT = bodyT * compound->getChildTransform(i);
        probe.setWorldTransform(childT);
        btCollisionWorld::rayTestSingle(fromT, toT, &probe, probe.getCollisionShape(), childT, tcb);
        if (tcb.hasHit() && tcb.m_closestHitFraction < bestFraction) {
            bestFraction = tcb.m_closestHitFraction;
            best = i;
            triangle = tcb.tri;
        }
    }
    return best;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<WorldImpl>(this)) {
    std::fill(std::begin(_layerMatrix), std::end(_layerMatrix), 0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world in odd tear-down orders; unlink everything first.
    btCollisionObjectArray& objects = _impl->world.getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i) {
        btCollisionObject* o = objects[i];
        if (o->getUserIndex() == kStandaloneCollider) {
            auto* c = static_cast<ColliderRec*>(o->getUserPointer());
            c->inWorld = false;
            c->world = nullptr;
        } else if (o->getUserIndex() == kBodyCompound) {
            auto* b = static_cast<BodyRec*>(o->getUserPointer());
            b->inWorld = false;
            b->world = nullptr;
            for (ColliderRec* c : b->colliders) {
                c->inWorld = false;
                c->world = nullptr;
            }
        }
        _impl->world.removeCollisionObject(o);
    }
    for (BodyRec* b : _bodies) {
        b->inWorld = false;
        b->world = nullptr;
    }
    for (int i = _impl->world.getNumConstraints() - 1; i >= 0; --i)
        _impl->world.removeConstraint(_impl->world.getConstraint(i));
}

void PhysicsWorld::SetGravity(Vector3 g) { _impl->world.setGravity(ToBt(g)); }
Vector3 PhysicsWorld::Gravity() const { return FromBt(_impl->world.getGravity()); }

static std::unique_ptr<btCollisionShape> BuildShape(ColliderRec& c, ColliderBullet& out) {
    const ShapeDesc& d = c.desc;
    Vector3 s = Abs(c.scale);
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            Vector3 half = Vector3::Scale(Abs(d.size), s) * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside boxes; a thin box must not be smaller than its margin.
            float minHalf = std::min({half.x, half.y, half.z});
            box->setMargin(std::min(0.04f, std::max(minHalf * 0.5f, 0.0001f)));
            return box;
        }
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::fabs(d.radius) * std::max({s.x, s.y, s.z}));
        case ShapeDesc::Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float radialScale = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float r = std::fabs(d.radius) * radialScale;
            float h = std::fabs(d.height) * s[axis];
            float cyl = std::max(0.0f, h - 2 * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case ShapeDesc::Kind::ConvexMesh: {
            if (!d.mesh || d.mesh->vertices.empty()) return std::make_unique<btEmptyShape>();
            auto hull = std::make_unique<btConvexHullShape>();
            if (d.mesh)
                for (const Vector3& v : d.mesh->vertices) hull->addPoint(ToBt(v), false);
            hull->recalcLocalAabb();
            hull->setLocalScaling(ToBt(c.scale));
            hull->setMargin(0.001f);
            return hull;
        }
        case ShapeDesc::Kind::ConcaveMesh: {
            if (!d.mesh || d.mesh->indices.size() < 3 || d.mesh->vertices.empty())
                return std::make_unique<btEmptyShape>();
            const MeshShapeData& m = *d.mesh;
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(m.indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
            part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
            part.m_numVertices = static_cast<int>(m.vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(m.vertices.data());
            part.m_vertexStride = sizeof(Vector3);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            out.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
            out.meshInterface->addIndexedMesh(part, PHY_INTEGER);
            auto shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true, true);
            if (c.scale != Vector3::One()) shape->setLocalScaling(ToBt(c.scale));
            shape->setMargin(0.0f);
            return shape;
        }
    }
    return std::make_unique<btEmptyShape>();
}

void PhysicsWorld::AddCollider(ColliderRec& c) {
    if (c.inWorld) RemoveColliderKeepPairs(c);
    c.world = _impl.get();
    c.bullet = std::make_unique<ColliderBullet>();
    c.bullet->shape = BuildShape(c, *c.bullet);
    c.inWorld = true;
    if (c.body != nullptr && !c.trigger) {
        c.body->colliders.push_back(&c);
        RebuildBody(*c.body);
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.bullet->shape.get());
    obj->setUserIndex(kStandaloneCollider);
    obj->setUserPointer(&c);
    obj->setFriction(c.friction);
    obj->setRestitution(c.bounciness);
    int flags = obj->getCollisionFlags();
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.body != nullptr) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        obj->setActivationState(DISABLE_DEACTIVATION);
        c.body->triggers.push_back(&c);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    obj->setCollisionFlags(flags);
    obj->setWorldTransform(PoseToBt(ColliderShapePose(*this, c)));
    c.bullet->object = std::move(obj);
    _impl->world.addCollisionObject(c.bullet->object.get());
}

void PhysicsWorld::RemoveCollider(ColliderRec& c) {
    ForgetPairsOf(&c);
    RemoveColliderKeepPairs(c);
    for (auto it = _ignored.begin(); it != _ignored.end();)
        it = (it->first == &c || it->second == &c) ? _ignored.erase(it) : std::next(it);
}

void PhysicsWorld::RemoveColliderKeepPairs(ColliderRec& c) {
    if (!c.inWorld) return;
    c.inWorld = false;
    if (c.bullet && c.bullet->object) _impl->world.removeCollisionObject(c.bullet->object.get());
    if (c.body != nullptr) {
        auto erase = [&](std::vector<ColliderRec*>& v) { v.erase(std::remove(v.begin(), v.end(), &c), v.end()); };
        erase(c.body->triggers);
        bool wasChild = std::find(c.body->colliders.begin(), c.body->colliders.end(), &c) != c.body->colliders.end();
        erase(c.body->colliders);
        if (wasChild) RebuildBody(*c.body);
    }
    c.childIndex = -1;
    c.bullet.reset();
}

void PhysicsWorld::AddBody(BodyRec& b) {
    if (b.inWorld) return;
    b.world = _impl.get();
    b.bullet = std::make_unique<BodyBullet>();
    b.bullet->compound = std::make_unique<btCompoundShape>(true, 4);
    b.bullet->motion = std::make_unique<btDefaultMotionState>();
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, b.bullet->motion.get(), b.bullet->compound.get());
    b.bullet->body = std::make_unique<btRigidBody>(info);
    b.bullet->body->setUserIndex(kBodyCompound);
    b.bullet->body->setUserPointer(&b);
    b.inWorld = true;
    _bodies.push_back(&b);
    RebuildBody(b);
}

void PhysicsWorld::RemoveBody(BodyRec& b) {
    if (!b.inWorld) return;
    for (ColliderRec* c : b.colliders) ForgetPairsOf(c);
    for (ColliderRec* c : b.triggers) ForgetPairsOf(c);
    // Remove constraints that still reference the body: Bullet would dangle otherwise.
    for (int i = _impl->world.getNumConstraints() - 1; i >= 0; --i) {
        btTypedConstraint* k = _impl->world.getConstraint(i);
        if (&k->getRigidBodyA() == b.bullet->body.get() || &k->getRigidBodyB() == b.bullet->body.get())
            _impl->world.removeConstraint(k);
    }
    _impl->world.removeRigidBody(b.bullet->body.get());
    b.inWorld = false;
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &b), _bodies.end());
    // Colliders stay registered with their records but lose the body; callers re-add them.
    std::vector<ColliderRec*> attached = b.colliders;
    attached.insert(attached.end(), b.triggers.begin(), b.triggers.end());
    for (ColliderRec* c : attached) {
        RemoveColliderKeepPairs(*c);
        c->pose = Compose(b.pose, c->localInBody);
        c->body = nullptr;
    }
    b.colliders.clear();
    b.triggers.clear();
    b.bullet.reset();
    for (ColliderRec* c : attached) AddCollider(*c);
}

void PhysicsWorld::RebuildBody(BodyRec& b) {
    if (!b.inWorld || !b.bullet) return;
    btRigidBody* rb = b.bullet->body.get();
    btVector3 lin = rb->getLinearVelocity(), ang = rb->getAngularVelocity();
    bool wasAdded = rb->isInWorld();
    if (wasAdded) _impl->world.removeRigidBody(rb);

    btCompoundShape* compound = b.bullet->compound.get();
    while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);

    // Centre of mass: the set value, else the volume-weighted centre of the children's bounds.
    Vector3 com;
    if (b.hasCenterOfMass) {
        com = b.centerOfMass;
    } else if (!b.colliders.empty()) {
        float total = 0;
        Vector3 sum;
        for (ColliderRec* c : b.colliders) {
            btVector3 mn, mx;
            c->bullet->shape->getAabb(PoseToBt(Compose(c->localInBody, CenterOffset(*c))), mn, mx);
            btVector3 e = mx - mn;
            float vol = std::max(1e-6f, static_cast<float>(e.x() * e.y() * e.z()));
            sum += FromBt((mn + mx) * 0.5f) * vol;
            total += vol;
        }
        com = sum / total;
    }
    b.bullet->com = com;
    Pose toCom{-com, Quaternion::Identity()};
    for (std::size_t i = 0; i < b.colliders.size(); ++i) {
        ColliderRec* c = b.colliders[i];
        c->childIndex = static_cast<int>(i);
        compound->addChildShape(PoseToBt(Compose(toCom, Compose(c->localInBody, CenterOffset(*c)))),
                                c->bullet->shape.get());
    }
    compound->recalculateLocalAabb();
    if (!b.colliders.empty()) {
        rb->setFriction(b.colliders.front()->friction);
        rb->setRestitution(b.colliders.front()->bounciness);
    }
    rb->setWorldTransform(PoseToBt(Compose(b.pose, Pose{com, Quaternion::Identity()})));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    b.bullet->motion->setWorldTransform(rb->getWorldTransform());
    ApplyBodySettings(b);
    rb->setLinearVelocity(lin);
    rb->setAngularVelocity(ang);
    if (!wasAdded) (void)0;
}

void PhysicsWorld::ApplyBodySettings(BodyRec& b) {
    if (!b.inWorld || !b.bullet) return;
    btRigidBody* rb = b.bullet->body.get();
    if (rb->isInWorld()) _impl->world.removeRigidBody(rb);
    int flags =
            rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    float mass = std::max(b.mass, 1e-7f);
    if (b.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setActivationState(DISABLE_DEACTIVATION);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.bullet->compound->getNumChildShapes() > 0)
            b.bullet->compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * mass * 0.1f;
        rb->setMassProps(mass, inertia);
        if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
        rb->activate(true);
    }
    rb->setCollisionFlags(flags);
    // Bullet's default sleep speeds (0.8 m/s, 1 rad/s) freeze slow swings and springs mid-motion; sleep only
    // near rest, at a kinetic energy per mass of about 0.005.
    rb->setSleepingThresholds(0.1f, 0.1f);
    // Our drag divides velocity by (1 + drag dt) per step; Bullet multiplies by (1 - damping)^dt.
    auto damping = [&](float drag) {
        if (drag <= 0) return 0.0f;
        float perStep = 1.0f / (1.0f + drag * _lastDt);
        return std::clamp(1.0f - std::pow(perStep, 1.0f / _lastDt), 0.0f, 1.0f);
    };
    rb->setDamping(damping(b.drag), damping(b.angularDrag));
    int k = b.constraints;
    rb->setLinearFactor(btVector3((k & 2) ? 0 : 1, (k & 4) ? 0 : 1, (k & 8) ? 0 : 1));
    rb->setAngularFactor(btVector3((k & 16) ? 0 : 1, (k & 32) ? 0 : 1, (k & 64) ? 0 : 1));
    if (b.continuous) {
        btVector3 mn, mx;
        b.bullet->compound->getAabb(btTransform::getIdentity(), mn, mx);
        float extent = static_cast<float>((mx - mn).length()) * 0.25f;
        rb->setCcdMotionThreshold(std::max(0.001f, extent * 0.5f));
        rb->setCcdSweptSphereRadius(std::max(0.001f, extent * 0.4f));
    } else {
        rb->setCcdMotionThreshold(0);
    }
    _impl->world.addRigidBody(rb);
    if (b.useGravity) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (!b.kinematic) rb->setGravity(_impl->world.getGravity());
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    SyncTriggersOf(b);
}

void PhysicsWorld::SetColliderPose(ColliderRec& c, const Pose& pose) {
    c.pose = pose;
    if (c.inWorld && c.body == nullptr && c.bullet && c.bullet->object) {
        c.bullet->object->setWorldTransform(PoseToBt(ColliderShapePose(*this, c)));
        _impl->world.updateSingleAabb(c.bullet->object.get());
    }
}

void PhysicsWorld::SetBodyPose(BodyRec& b, const Pose& pose) {
    b.pose = pose;
    if (!b.inWorld) return;
    btRigidBody* rb = b.bullet->body.get();
    btTransform t = PoseToBt(Compose(pose, Pose{b.bullet->com, Quaternion::Identity()}));
    rb->setWorldTransform(t);
    rb->setInterpolationWorldTransform(t);
    b.bullet->motion->setWorldTransform(t);
    _impl->world.updateSingleAabb(rb);
    SyncTriggersOf(b);
}

void PhysicsWorld::MoveKinematic(BodyRec& b, const Pose& pose) {
    if (!b.inWorld) return;
    // Bullet derives the kinematic body's velocity from the motion state during the step.
    b.bullet->motion->setWorldTransform(PoseToBt(Compose(pose, Pose{b.bullet->com, Quaternion::Identity()})));
}

Pose PhysicsWorld::BodyPose(const BodyRec& b) const {
    if (!b.inWorld || !b.bullet) return b.pose;
    return Compose(PoseFromBt(b.bullet->body->getWorldTransform()), Pose{-b.bullet->com, Quaternion::Identity()});
}

Vector3 PhysicsWorld::Velocity(const BodyRec& b) const {
    return b.inWorld ? FromBt(b.bullet->body->getLinearVelocity()) : Vector3::Zero();
}
void PhysicsWorld::SetVelocity(BodyRec& b, Vector3 v) {
    if (!b.inWorld || b.kinematic) return;
    b.bullet->body->setLinearVelocity(ToBt(v));
    if (v != Vector3::Zero()) b.bullet->body->activate(true);
}
Vector3 PhysicsWorld::AngularVelocity(const BodyRec& b) const {
    return b.inWorld ? FromBt(b.bullet->body->getAngularVelocity()) : Vector3::Zero();
}
void PhysicsWorld::SetAngularVelocity(BodyRec& b, Vector3 w) {
    if (!b.inWorld || b.kinematic) return;
    b.bullet->body->setAngularVelocity(ToBt(Vector3::ClampMagnitude(w, b.maxAngularVelocity)));
    if (w != Vector3::Zero()) b.bullet->body->activate(true);
}
Vector3 PhysicsWorld::WorldCenterOfMass(const BodyRec& b) const {
    return b.inWorld ? FromBt(b.bullet->body->getCenterOfMassPosition()) : b.pose.position;
}

void PhysicsWorld::ApplyForce(BodyRec& b, Vector3 force, std::optional<Vector3> atPoint, bool impulse) {
    if (!b.inWorld || b.kinematic) return;
    btRigidBody* rb = b.bullet->body.get();
    btVector3 rel = atPoint ? ToBt(*atPoint) - rb->getCenterOfMassPosition() : btVector3(0, 0, 0);
    if (impulse)
        rb->applyImpulse(ToBt(force), rel);
    else
        rb->applyForce(ToBt(force), rel);
    rb->activate(true);
}

void PhysicsWorld::ApplyTorque(BodyRec& b, Vector3 torque, bool impulse) {
    if (!b.inWorld || b.kinematic) return;
    btRigidBody* rb = b.bullet->body.get();
    if (impulse)
        rb->applyTorqueImpulse(ToBt(torque));
    else
        rb->applyTorque(ToBt(torque));
    rb->activate(true);
}

void PhysicsWorld::WakeUp(BodyRec& b) {
    if (b.inWorld && !b.kinematic) b.bullet->body->activate(true);
}
void PhysicsWorld::Sleep(BodyRec& b) {
    if (!b.inWorld || b.kinematic) return;
    b.bullet->body->setLinearVelocity(btVector3(0, 0, 0));
    b.bullet->body->setAngularVelocity(btVector3(0, 0, 0));
    b.bullet->body->setActivationState(ISLAND_SLEEPING);
}
bool PhysicsWorld::IsSleeping(const BodyRec& b) const {
    return b.inWorld && b.bullet->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [&](int x, int y) {
        if (ignore)
            _layerMatrix[x] &= ~(1u << y);
        else
            _layerMatrix[x] |= (1u << y);
    };
    set(a, b);
    set(b, a);
    // Existing pairs were accepted under the old matrix; re-adding every object re-runs the filter. Re-adding
    // reorders Bullet's object list, so walk a copy.
    btCollisionObjectArray& objects = _impl->world.getCollisionObjectArray();
    std::vector<btCollisionObject*> all(objects.size());
    for (int i = 0; i < objects.size(); ++i) all[static_cast<std::size_t>(i)] = objects[i];
    for (btCollisionObject* o : all) RefreshObject(o);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((_layerMatrix[a] >> b) & 1u) == 0;
}

void PhysicsWorld::IgnoreCollision(ColliderRec& a, ColliderRec& b, bool ignore) {
    auto key = PairKey(&a, &b);
    if (ignore)
        _ignored.insert(key);
    else
        _ignored.erase(key);
    RefreshPairs(a);
    RefreshPairs(b);
}

bool PhysicsWorld::GetIgnoreCollision(const ColliderRec& a, const ColliderRec& b) const {
    return _ignored.count(PairKey(&a, &b)) > 0;
}

bool PhysicsWorld::ShouldCollide(const btCollisionObject* oa, const btCollisionObject* ob) const {
    const BodyRec* ba = BodyOf(oa);
    const BodyRec* bb = BodyOf(ob);
    if (ba == nullptr && bb == nullptr) return false;  // static against static never meets
    if (ba != nullptr && ba == bb) return false;       // a body's own parts
    return AnyCollider(oa, [&](const ColliderRec* ca) {
        return AnyCollider(ob, [&](const ColliderRec* cb) {
            if (((_layerMatrix[ca->layer] >> cb->layer) & 1u) == 0) return false;
            return _ignored.count(PairKey(ca, cb)) == 0;
        });
    });
}

static btCollisionObject* ObjectOf(ColliderRec& c) {
    if (!c.inWorld || !c.bullet) return nullptr;
    if (c.bullet->object) return c.bullet->object.get();
    if (c.body != nullptr && c.body->bullet) return c.body->bullet->body.get();
    return nullptr;
}

void PhysicsWorld::RefreshObject(btCollisionObject* o) {
    if (o == nullptr || o->getBroadphaseHandle() == nullptr) return;
    _impl->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                                                 &_impl->dispatcher);
    // Reinserting the proxy makes the broadphase look for its overlaps again under the new filter.
    if (auto* rb = btRigidBody::upcast(o); rb != nullptr && o->getUserIndex() == kBodyCompound) {
        _impl->world.removeRigidBody(rb);
        auto* b = static_cast<BodyRec*>(o->getUserPointer());
        btVector3 lin = rb->getLinearVelocity(), ang = rb->getAngularVelocity();
        _impl->world.addRigidBody(rb);
        if (!b->useGravity) rb->setGravity(btVector3(0, 0, 0));
        rb->setLinearVelocity(lin);
        rb->setAngularVelocity(ang);
    } else {
        int group = o->getBroadphaseHandle()->m_collisionFilterGroup;
        int mask = o->getBroadphaseHandle()->m_collisionFilterMask;
        _impl->world.removeCollisionObject(o);
        _impl->world.addCollisionObject(o, group, mask);
    }
}

void PhysicsWorld::RefreshPairs(ColliderRec& c) { RefreshObject(ObjectOf(c)); }

void PhysicsWorld::ForgetPairsOf(const ColliderRec* c) {
    // Events of the last step must not name a collider that has left before they were sent.
    _events.erase(
            std::remove_if(_events.begin(), _events.end(), [c](const PairEvent& e) { return e.a == c || e.b == c; }),
            _events.end());
    for (auto* set : {&_touching, &_touchingTriggers})
        for (auto it = set->begin(); it != set->end();)
            it = (it->first == c || it->second == c) ? set->erase(it) : std::next(it);
}

void PhysicsWorld::SyncTriggersOf(BodyRec& b) {
    if (!b.inWorld) return;
    Pose bodyPose = BodyPose(b);
    for (ColliderRec* t : b.triggers) {
        if (!t->bullet || !t->bullet->object) continue;
        t->pose = Compose(bodyPose, t->localInBody);
        t->bullet->object->setWorldTransform(PoseToBt(Compose(t->pose, CenterOffset(*t))));
        _impl->world.updateSingleAabb(t->bullet->object.get());
    }
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    if (std::fabs(dt - _lastDt) > 1e-6f) {
        _lastDt = dt;
        for (BodyRec* b : _bodies) ApplyBodySettings(*b);
    }
    for (BodyRec* b : _bodies) {
        b->preStepVelocity = Velocity(*b);
        SyncTriggersOf(*b);
    }
    _impl->world.stepSimulation(dt, 1, dt);
    for (BodyRec* b : _bodies) {
        btRigidBody* rb = b->bullet->body.get();
        btVector3 w = rb->getAngularVelocity();
        if (w.length() > b->maxAngularVelocity && w.length() > 0)
            rb->setAngularVelocity(w * (b->maxAngularVelocity / w.length()));
        if (b->kinematic) {
            btTransform t;
            b->bullet->motion->getWorldTransform(t);
            rb->setWorldTransform(t);
        }
        b->pose = BodyPose(*b);
        for (ColliderRec* c : b->colliders) c->pose = Compose(b->pose, c->localInBody);
    }

    // Collect touching pairs from the manifolds; events go out later from the component layer.
    using Key = std::pair<ColliderRec*, ColliderRec*>;
    std::map<Key, PairEvent> current;
    std::vector<Key> order;
    auto velocityOf = [](const ColliderRec* c) {
        return c->body != nullptr ? c->body->preStepVelocity : Vector3::Zero();
    };
    int manifolds = _impl->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _impl->dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRec* ca = ResolveCollider(oa, pt.m_index0);
            ColliderRec* cb = ResolveCollider(ob, pt.m_index1);
            if (ca == nullptr || cb == nullptr || ca == cb) continue;
            bool trigger = ca->trigger || cb->trigger;
            if (pt.getDistance() > (trigger ? 0.0f : kTouchSlop)) continue;
            if (trigger) {
                if (ca->body == nullptr && cb->body == nullptr) continue;
            } else {
                bool dynA = ca->body != nullptr && !ca->body->kinematic;
                bool dynB = cb->body != nullptr && !cb->body->kinematic;
                if (!dynA && !dynB) continue;
            }
            bool swap = cb < ca;
            Key key = swap ? Key{cb, ca} : Key{ca, cb};
            auto [it, fresh] = current.try_emplace(key);
            PairEvent& e = it->second;
            if (fresh) {
                order.push_back(key);
                e.trigger = trigger;
                e.a = key.first;
                e.b = key.second;
                e.relativeVelocity = velocityOf(key.second) - velocityOf(key.first);
            }
            if (trigger) continue;
            ContactRec rec;
            Vector3 normalOnB = FromBt(pt.m_normalWorldOnB);  // from B towards A of the manifold
            rec.normal = swap ? -normalOnB : normalOnB;
            rec.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            rec.separation = pt.getDistance();
            rec.impulse = pt.getAppliedImpulse();
            e.impulse += rec.normal * rec.impulse;
            e.contacts.push_back(rec);
        }
    }

    _events.clear();
    std::set<Key> nowTouching, nowTriggers;
    for (const Key& k : order) {
        PairEvent& e = current[k];
        auto& previous = e.trigger ? _touchingTriggers : _touching;
        e.phase = previous.count(k) ? PairEvent::Phase::Stay : PairEvent::Phase::Enter;
        (e.trigger ? nowTriggers : nowTouching).insert(k);
        _events.push_back(std::move(e));
    }
    for (auto [previous, now, trigger] :
         {std::tuple{&_touching, &nowTouching, false}, std::tuple{&_touchingTriggers, &nowTriggers, true}}) {
        for (const Key& k : *previous) {
            if (now->count(k)) continue;
            PairEvent e;
            e.phase = PairEvent::Phase::Exit;
            e.trigger = trigger;
            e.a = k.first;
            e.b = k.second;
            _events.push_back(std::move(e));
        }
    }
    _touching = std::move(nowTouching);
    _touchingTriggers = std::move(nowTriggers);
}

namespace {

struct FilteredClosestRay : btCollisionWorld::ClosestRayResultCallback {
    const QueryFilter& filter;
    const PhysicsWorld& w;
    HitRec best;
    int bestTriangle = -1;
    FilteredClosestRay(const btVector3& from, const btVector3& to, const QueryFilter& f, const PhysicsWorld& world)
        : ClosestRayResultCallback(from, to), filter(f), w(world) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int triangle = -1;
        ColliderRec* c = ResolveRayCollider(r, triangle);
        if (c == nullptr || !PassesFilter(c, filter)) return m_closestHitFraction;
        btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        best.collider = c;
        bestTriangle = triangle;
        return f;
    }
    ColliderRec* ResolveRayCollider(btCollisionWorld::LocalRayResult& r, int& triangle) const {
        const btCollisionObject* o = r.m_collisionObject;
        int info = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (o->getUserIndex() == kStandaloneCollider) {
            triangle = info;
            return ResolveCollider(o, 0);
        }
        auto* b = static_cast<const BodyRec*>(o->getUserPointer());
        if (b->colliders.size() > 1 && BodyHasMeshChild(*b)) {
            int child = ResolveCompoundChildByRay(*b, m_rayFromWorld, m_rayToWorld, triangle);
            return ResolveCollider(o, child);
        }
        if (b->colliders.size() == 1) {
            triangle = info;
            return ResolveCollider(o, 0);
        }
        return ResolveCollider(o, info);  // convex children report their child index here
    }
};

}  // namespace

std::optional<HitRec> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                            const QueryFilter& f) const {
    Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero()) return std::nullopt;
    float length = std::isfinite(maxDistance) ? std::min(maxDistance, kFarDistance) : kFarDistance;
    if (length <= 0) return std::nullopt;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    FilteredClosestRay cb(from, to, f, *this);
    _impl->world.rayTest(from, to, cb);
    if (!cb.hasHit() || cb.best.collider == nullptr) return std::nullopt;
    HitRec hit = cb.best;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * length;
    if (length > kRefineLength) {
        // A float fraction of a very long ray is coarse; a short ray through the hit gives the exact spot.
        float back = std::max(0.0f, hit.distance - 1.0f);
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
    Vector3 dir = direction.Normalized();
    std::vector<HitRec> hits;
    if (dir == Vector3::Zero()) return hits;
    float length = std::isfinite(maxDistance) ? std::min(maxDistance, kFarDistance) : kFarDistance;
    if (length <= 0) return hits;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    struct All : FilteredClosestRay {
        using FilteredClosestRay::FilteredClosestRay;
        std::map<ColliderRec*, std::pair<HitRec, int>> nearest;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            int triangle = -1;
            ColliderRec* c = ResolveRayCollider(r, triangle);
            if (c == nullptr || !PassesFilter(c, filter)) return 1;
            HitRec h;
            h.collider = c;
            h.distance = static_cast<float>(r.m_hitFraction);
            h.point = FromBt(m_rayFromWorld.lerp(m_rayToWorld, r.m_hitFraction));
            btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            h.normal = FromBt(n).Normalized();
            auto it = nearest.find(c);
            if (it == nearest.end() || h.distance < it->second.first.distance) nearest[c] = {h, triangle};
            return 1;  // keep collecting
        }
    } cb(from, to, f, *this);
    _impl->world.rayTest(from, to, cb);
    for (auto& [c, entry] : cb.nearest) {
        HitRec h = entry.first;
        h.distance *= length;
        FillMeshHit(*this, h, entry.second);
        hits.push_back(h);
    }
    std::sort(hits.begin(), hits.end(), [](const HitRec& a, const HitRec& b) { return a.distance < b.distance; });
    return hits;
}

namespace {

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
            child = (b->colliders.size() > 1 && !BodyHasMeshChild(*b)) ? info : 0;
        }
        ColliderRec* c = ResolveCollider(o, child);
        if (c == nullptr || !PassesFilter(c, filter)) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

std::optional<HitRec> Sweep(const btDiscreteDynamicsWorld& world, const btConvexShape& shape, Vector3 from, Vector3 to,
                            const QueryFilter& f) {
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

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<ColliderRec*> found;
    OverlapCollector(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPassesFilter(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        int index = firstIsProbe ? index1 : index0;
        const btCollisionObject* o = other->getCollisionObject();
        int child = 0;
        if (o->getUserIndex() == kBodyCompound) child = other->m_index >= 0 ? other->m_index : index;
        ColliderRec* c = ResolveCollider(o, child);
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
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
    return Sweep(_impl->world, capsule, from, to, f);
}

static std::vector<ColliderRec*> Overlap(const btDiscreteDynamicsWorld& world, btCollisionShape& shape, Vector3 center,
                                         const QueryFilter& f) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb(f, &probe);
    const_cast<btDiscreteDynamicsWorld&>(world).contactTest(&probe, cb);
    return cb.found;
}

std::vector<ColliderRec*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, const QueryFilter& f) const {
    btSphereShape sphere(std::max(radius, 1e-6f));
    return Overlap(_impl->world, sphere, center, f);
}

std::vector<ColliderRec*> PhysicsWorld::OverlapCapsule(Vector3 center, float radius, float height,
                                                       const QueryFilter& f) const {
    btCapsuleShape capsule(std::max(radius, 1e-6f), std::max(0.0f, height - 2 * radius));
    return Overlap(_impl->world, capsule, center, f);
}

Vector3 PhysicsWorld::ClosestPoint(const ColliderRec& c, Vector3 point) const {
    Pose pose = ColliderShapePose(*this, c);
    Pose inv = Inverse(pose);
    Vector3 p = inv.rotation * point + inv.position;  // shape-local, scaled units
    Vector3 s = Abs(c.scale);
    Vector3 q = p;
    switch (c.desc.kind) {
        case ShapeDesc::Kind::Box: {
            Vector3 half = Vector3::Scale(Abs(c.desc.size), s) * 0.5f;
            q = Vector3::Min(Vector3::Max(p, -half), half);
            break;
        }
        case ShapeDesc::Kind::Sphere: {
            float r = std::fabs(c.desc.radius) * std::max({s.x, s.y, s.z});
            if (p.Magnitude() > r) q = p.Normalized() * r;
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            int axis = std::clamp(c.desc.direction, 0, 2);
            float radial = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            float r = std::fabs(c.desc.radius) * radial;
            float half = std::max(0.0f, std::fabs(c.desc.height) * s[axis] * 0.5f - r);
            Vector3 onAxis;
            onAxis[axis] = std::clamp(p[axis], -half, half);
            Vector3 d = p - onAxis;
            if (d.Magnitude() > r) q = onAxis + d.Normalized() * r;
            break;
        }
        case ShapeDesc::Kind::ConvexMesh:
        case ShapeDesc::Kind::ConcaveMesh: {
            if (!c.desc.mesh || c.desc.mesh->indices.size() < 3) break;
            const MeshShapeData& m = *c.desc.mesh;
            auto v = [&](std::uint32_t i) { return Vector3::Scale(m.vertices[i], c.scale); };
            Vector3 centroid;
            for (const Vector3& x : m.vertices) centroid += Vector3::Scale(x, c.scale);
            centroid /= static_cast<float>(m.vertices.size());
            bool inside = c.desc.kind == ShapeDesc::Kind::ConvexMesh;
            float best = std::numeric_limits<float>::max();
            for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                if (m.indices[t] >= m.vertices.size() || m.indices[t + 1] >= m.vertices.size() ||
                    m.indices[t + 2] >= m.vertices.size())
                    continue;
                Vector3 a = v(m.indices[t]), b = v(m.indices[t + 1]), cc = v(m.indices[t + 2]);
                Vector3 onTri = ClosestOnTriangle(p, a, b, cc);
                float d = (onTri - p).SqrMagnitude();
                if (d < best) {
                    best = d;
                    q = onTri;
                }
                if (inside) {
                    Vector3 n = Vector3::Cross(b - a, cc - a);
                    if (Vector3::Dot(n, (a + b + cc) / 3.0f - centroid) < 0) n = -n;
                    if (Vector3::Dot(p - a, n) > 0) inside = false;
                }
            }
            if (inside) q = p;
            break;
        }
    }
    return pose.rotation * q + pose.position;
}

bool PhysicsWorld::MeshCoordinates(const ColliderRec& c, int triangle, Vector3 point, Vector3& barycentric,
                                   Vector2& uv) const {
    if (c.desc.kind != ShapeDesc::Kind::ConcaveMesh || !c.desc.mesh || triangle < 0) return false;
    const MeshShapeData& m = *c.desc.mesh;
    std::size_t base = static_cast<std::size_t>(triangle) * 3;
    if (base + 2 >= m.indices.size()) return false;
    std::uint32_t i0 = m.indices[base], i1 = m.indices[base + 1], i2 = m.indices[base + 2];
    if (i0 >= m.vertices.size() || i1 >= m.vertices.size() || i2 >= m.vertices.size()) return false;
    Pose pose = ColliderShapePose(*this, c);
    // Poses hold unit rotations: the conjugate is the inverse.
    Quaternion conj{-pose.rotation.x, -pose.rotation.y, -pose.rotation.z, pose.rotation.w};
    Vector3 local = conj * (point - pose.position);
    auto scaled = [&](std::uint32_t i) { return Vector3::Scale(m.vertices[i], c.scale); };
    barycentric = Barycentric(local, scaled(i0), scaled(i1), scaled(i2));
    uv = m.uv.size() == m.vertices.size()
                 ? m.uv[i0] * barycentric.x + m.uv[i1] * barycentric.y + m.uv[i2] * barycentric.z
                 : Vector2::Zero();
    return true;
}

void PhysicsWorld::Bounds(const ColliderRec& c, Vector3& min, Vector3& max) const {
    Pose pose = ColliderShapePose(*this, c);
    if (!c.bullet || !c.bullet->shape) {
        min = max = pose.position;
        return;
    }
    btVector3 mn, mx;
    c.bullet->shape->getAabb(PoseToBt(pose), mn, mx);
    min = FromBt(mn);
    max = FromBt(mx);
}

void* PhysicsWorld::NativeWorld() const { return &_impl->world; }

void* PhysicsWorld::NativeBody(const BodyRec& b) const { return b.inWorld ? b.bullet->body.get() : nullptr; }

bool PhysicsWorld::NativeRaycast(Vector3 from, Vector3 to, Vector3& hitPoint) const {
    btCollisionWorld::ClosestRayResultCallback cb(ToBt(from), ToBt(to));
    _impl->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return false;
    hitPoint = FromBt(cb.m_hitPointWorld);
    return true;
}

}  // namespace engine::detail
