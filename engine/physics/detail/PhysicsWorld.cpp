/*
 * Drives a Bullet world from collider and body records. Solid colliders on a body become children
 * of one compound shape, while triggers and colliders without a body get Bullet objects of their
 * own. Changes to a body's solid colliders run through RebuildBody and then ApplyBodySettings,
 * which puts the body back into Bullet's world. A step prepares the bodies, simulates, copies
 * poses back and compares the touching pairs with the last step's to make enter, stay and exit
 * events. Records and world hold raw pointers to each other, so whichever goes first must unlink
 * the other.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <bit>
#include <map>

#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {

namespace {

// Contacts farther apart than this are Bullet's look-ahead, not a touch.
constexpr float kTouchSlop = 0.005f;

// Ordered by address so (a, b) and (b, a) name one pair; by value, never references to the arguments.
std::pair<const ColliderRec*, const ColliderRec*> PairKey(const ColliderRec* a, const ColliderRec* b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

ColliderRec::ColliderRec() = default;
// A record still registered takes itself out here. If the world went first, its destructor has
// cleared both fields and nothing is called.
ColliderRec::~ColliderRec() {
    if (world != nullptr && inWorld) world->owner->RemoveCollider(*this);
}

BodyRec::BodyRec() = default;
// Colliders still attached stay in the world: RemoveBody turns them into standalone objects at
// their last pose.
BodyRec::~BodyRec() {
    if (world != nullptr && inWorld) world->owner->RemoveBody(*this);
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<WorldImpl>(this)) {
    // All bits set means that each of the 32 layers meets every layer until IgnoreLayerCollision
    // clears a bit.
    std::fill(std::begin(_layerMatrix), std::end(_layerMatrix), 0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world in odd tear-down orders; unlink everything first.
    btCollisionObjectArray& objects = _impl->world.getCollisionObjectArray();
    // Runs from the end because each removal shortens the array being walked.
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
            // Solid colliders of a body have no Bullet object of their own, so they can only be
            // reached through the body. Its triggers come up in the outer loop as standalone
            // objects.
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

void PhysicsWorld::AddCollider(ColliderRec& c) {
    // Adding a registered record again rebuilds it but keeps its touch history, so a pair that
    // goes on touching reports Stay, not a second Enter.
    if (c.inWorld) RemoveColliderKeepPairs(c);
    c.world = _impl.get();
    c.bullet = std::make_unique<ColliderBullet>();
    c.bullet->shape = BuildShape(c, *c.bullet);
    c.inWorld = true;
    // If the body is not in the world yet, RebuildBody returns at once. The collider then waits in
    // the list until AddBody builds the compound.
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
    // Overlaps are still detected, but the solver does not push anything apart.
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.body != nullptr) {
        // A trigger on a body is a kinematic object that SyncTriggersOf moves along. It must not
        // fall asleep, as Bullet skips the contact search between two inactive objects.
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

// Removes the collider for good. Its pairs vanish without an Exit event, and its ignore entries go
// too: they are keyed by address, so a later record at the same address would inherit them.
void PhysicsWorld::RemoveCollider(ColliderRec& c) {
    ForgetPairsOf(&c);
    RemoveColliderKeepPairs(c);
    for (auto it = _ignored.begin(); it != _ignored.end();)
        it = (it->first == &c || it->second == &c) ? _ignored.erase(it) : std::next(it);
}

// Takes the collider out of Bullet but leaves c.body, the touch history and the ignore entries, so
// that AddCollider can put it back as it was.
void PhysicsWorld::RemoveColliderKeepPairs(ColliderRec& c) {
    if (!c.inWorld) return;
    c.inWorld = false;
    if (c.bullet && c.bullet->object) _impl->world.removeCollisionObject(c.bullet->object.get());
    if (c.body != nullptr) {
        auto erase = [&](std::vector<ColliderRec*>& v) { v.erase(std::remove(v.begin(), v.end(), &c), v.end()); };
        erase(c.body->triggers);
        bool wasChild = std::find(c.body->colliders.begin(), c.body->colliders.end(), &c) != c.body->colliders.end();
        erase(c.body->colliders);
        // Must run before c.bullet is freed below, because the compound of a body in the world
        // holds a raw pointer to this collider's shape.
        if (wasChild) RebuildBody(*c.body);
    }
    c.childIndex = -1;
    c.bullet.reset();
}

// Creates the Bullet body without adding it to Bullet's world. RebuildBody fills the compound, and
// the ApplyBodySettings call inside it does the adding. A body already in the world is left alone.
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
    // Cleared before the colliders are detached: RebuildBody then returns early instead of adding
    // the body back to Bullet's world.
    b.inWorld = false;
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &b), _bodies.end());
    // Colliders stay registered with their records but lose the body; callers re-add them.
    std::vector<ColliderRec*> attached = b.colliders;
    attached.insert(attached.end(), b.triggers.begin(), b.triggers.end());
    // Walks a copy, since RemoveColliderKeepPairs erases from the body's own lists. That call also
    // needs c->body, so the link is cut only afterwards.
    for (ColliderRec* c : attached) {
        RemoveColliderKeepPairs(*c);
        c->pose = Compose(b.pose, c->localInBody);
        c->body = nullptr;
    }
    b.colliders.clear();
    b.triggers.clear();
    b.bullet.reset();
    // With no body set, each collider comes back as an object of its own, static at the pose just
    // computed.
    for (ColliderRec* c : attached) AddCollider(*c);
}

// Rebuilds the compound around the centre of mass, because Bullet puts a body's origin there. With
// the centre at (0,1,0), a child at (0,1.5,0) is stored at (0,0.5,0), and an unrotated body posed
// at (5,0,0) gets the Bullet position (5,1,0).
void PhysicsWorld::RebuildBody(BodyRec& b) {
    if (!b.inWorld || !b.bullet) return;
    btRigidBody* rb = b.bullet->body.get();
    btVector3 lin = rb->getLinearVelocity(), ang = rb->getAngularVelocity();
    bool wasAdded = rb->isInWorld();
    // The shape must not change while Bullet holds broadphase and contact data for it.
    // ApplyBodySettings adds the body again further down.
    if (wasAdded) _impl->world.removeRigidBody(rb);

    btCompoundShape* compound = b.bullet->compound.get();
    while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);

    // Centre of mass: the set value, else the volume-weighted centre of the children's bounds.
    Vector3 com;
    if (b.hasCenterOfMass) {
        com = b.centerOfMass;
    } else if (!b.colliders.empty()) {
        // Each child counts by the volume of its bounds in body space. Bounds of volume 1 centred
        // at x = 0 and volume 3 centred at x = 4 give (0 + 12) / 4 = 3.
        float total = 0;
        Vector3 sum;
        for (ColliderRec* c : b.colliders) {
            btVector3 mn, mx;
            c->bullet->shape->getAabb(PoseToBt(Compose(c->localInBody, CenterOffset(*c))), mn, mx);
            btVector3 e = mx - mn;
            // The floor keeps the total above zero when the bounds are flat, so the division below
            // is defined.
            float vol = std::max(1e-6f, static_cast<float>(e.x() * e.y() * e.z()));
            sum += FromBt((mn + mx) * 0.5f) * vol;
            total += vol;
        }
        com = sum / total;
    }
    // Kept for BodyPose, SetBodyPose and MoveKinematic, which convert between the record's pose
    // and Bullet's centre-of-mass transform.
    b.bullet->com = com;
    Pose toCom{-com, Quaternion::Identity()};
    for (std::size_t i = 0; i < b.colliders.size(); ++i) {
        ColliderRec* c = b.colliders[i];
        // The compound was emptied above and is filled in list order, so this index is also the
        // child's index in the compound.
        c->childIndex = static_cast<int>(i);
        compound->addChildShape(PoseToBt(Compose(toCom, Compose(c->localInBody, CenterOffset(*c)))),
                                c->bullet->shape.get());
    }
    compound->recalculateLocalAabb();
    if (!b.colliders.empty()) {
        // The Bullet body has one friction and one bounciness, so the first collider in the list
        // decides for all of them.
        rb->setFriction(b.colliders.front()->friction);
        rb->setRestitution(b.colliders.front()->bounciness);
    }
    rb->setWorldTransform(PoseToBt(Compose(b.pose, Pose{com, Quaternion::Identity()})));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    // Bullet reads a kinematic body's pose from the motion state, so an old transform left there
    // would pull the body back.
    b.bullet->motion->setWorldTransform(rb->getWorldTransform());
    // Comes after the compound is filled, because the inertia and the sweep sizes are computed
    // from it.
    ApplyBodySettings(b);
    rb->setLinearVelocity(lin);
    rb->setAngularVelocity(ang);
    if (!wasAdded) (void)0;
}

// Copies the record's settings to Bullet. The body is taken out and added again because Bullet
// picks its collision group from the static and kinematic flags at the moment of adding.
// PrepareStep also calls this when the step length changes, since damping depends on it.
void PhysicsWorld::ApplyBodySettings(BodyRec& b) {
    if (!b.inWorld || !b.bullet) return;
    btRigidBody* rb = b.bullet->body.get();
    if (rb->isInWorld()) _impl->world.removeRigidBody(rb);
    int flags =
            rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    // Bullet treats mass 0 as immovable, so a non-kinematic body keeps at least this tiny mass.
    float mass = std::max(b.mass, 1e-7f);
    if (b.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setActivationState(DISABLE_DEACTIVATION);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to derive inertia from, so a body without solid
        // colliders gets a tenth of its mass on each axis: mass 10 gives inertia 1.
        if (b.bullet->compound->getNumChildShapes() > 0)
            b.bullet->compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * mass * 0.1f;
        rb->setMassProps(mass, inertia);
        // A body that was kinematic until now is still barred from sleeping. Plain
        // setActivationState does not leave that state, so it has to be forced.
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
        // For drag 1 and a step of 0.02 s, perStep is 1 / 1.02 = 0.9804 and the damping is 1 -
        // 0.9804^50 = 0.63. Bullet then multiplies by 0.37^0.02, which is 0.98 again.
        float perStep = 1.0f / (1.0f + drag * _lastDt);
        return std::clamp(1.0f - std::pow(perStep, 1.0f / _lastDt), 0.0f, 1.0f);
    };
    rb->setDamping(damping(b.drag), damping(b.angularDrag));
    int k = b.constraints;
    // Bits 2, 4 and 8 lock movement along x, y and z; 16, 32 and 64 lock rotation about them. The
    // value 84 (4 + 16 + 64) gives the linear factor (1,0,1) and the angular factor (0,1,0).
    rb->setLinearFactor(btVector3((k & 2) ? 0 : 1, (k & 4) ? 0 : 1, (k & 8) ? 0 : 1));
    rb->setAngularFactor(btVector3((k & 16) ? 0 : 1, (k & 32) ? 0 : 1, (k & 64) ? 0 : 1));
    // Bullet sweeps a sphere when the body moves farther than the threshold in a step. Bounds of 1
    // x 1 x 1 have a diagonal of 1.73, so extent is 0.43, the threshold 0.22 and the radius 0.17.
    if (b.continuous) {
        btVector3 mn, mx;
        b.bullet->compound->getAabb(btTransform::getIdentity(), mn, mx);
        float extent = static_cast<float>((mx - mn).length()) * 0.25f;
        rb->setCcdMotionThreshold(std::max(0.001f, extent * 0.5f));
        rb->setCcdSweptSphereRadius(std::max(0.001f, extent * 0.4f));
    } else {
        // A threshold of zero turns the sweep off.
        rb->setCcdMotionThreshold(0);
    }
    _impl->world.addRigidBody(rb);
    // Gravity is set after addRigidBody, because adding a body can overwrite it with the world's
    // gravity.
    if (b.useGravity) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (!b.kinematic) rb->setGravity(_impl->world.getGravity());
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    SyncTriggersOf(b);
}

// Moves a collider without a body. For one on a body only the record changes here, as its place in
// Bullet follows from the body and localInBody.
void PhysicsWorld::SetColliderPose(ColliderRec& c, const Pose& pose) {
    c.pose = pose;
    if (c.inWorld && c.body == nullptr && c.bullet && c.bullet->object) {
        c.bullet->object->setWorldTransform(PoseToBt(ColliderShapePose(*this, c)));
        // Refreshes the broadphase bounds at once, so queries made before the next step find the
        // collider in its new place.
        _impl->world.updateSingleAabb(c.bullet->object.get());
    }
}

// Teleports the body and leaves its velocity alone. All three Bullet transforms are set together,
// so that neither interpolation nor the motion state brings back the old pose.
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

// Only sets the target. The body moves during the next step, and b.pose follows in ReadBackBodies.
void PhysicsWorld::MoveKinematic(BodyRec& b, const Pose& pose) {
    if (!b.inWorld) return;
    // Bullet derives the kinematic body's velocity from the motion state during the step.
    b.bullet->motion->setWorldTransform(PoseToBt(Compose(pose, Pose{b.bullet->com, Quaternion::Identity()})));
}

// Undoes the centre-of-mass shift: an unrotated Bullet transform at (5,1,0) with the centre at
// (0,1,0) gives the pose (5,0,0). Outside the world the stored pose is returned.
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
    // Setting a velocity does not wake a sleeping Bullet body, so a non-zero one has to. Zero lets
    // a sleeper rest.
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
    // The point is in world space, while Bullet expects an offset from the centre of mass. Without
    // a point the offset is zero and no torque arises.
    btVector3 rel = atPoint ? ToBt(*atPoint) - rb->getCenterOfMassPosition() : btVector3(0, 0, 0);
    // An impulse changes the velocity at once; a force is gathered and acts during the next step.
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
    // Velocities are cleared first, so the body does not resume its old motion when it wakes.
    b.bullet->body->setLinearVelocity(btVector3(0, 0, 0));
    b.bullet->body->setAngularVelocity(btVector3(0, 0, 0));
    b.bullet->body->setActivationState(ISLAND_SLEEPING);
}
bool PhysicsWorld::IsSleeping(const BodyRec& b) const {
    return b.inWorld && b.bullet->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers index a 32-entry table and its 32-bit rows, so numbers outside 0 to 31 are ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // The matrix is kept symmetric: ignoring layers 2 and 5 clears bit 5 in row 2 and bit 2 in row
    // 5. ShouldCollide relies on this and looks at one row only.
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
    // Pairs that already overlap were accepted under the old rule, so both objects go through the
    // filter again. For a solid collider on a body that means the whole body.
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
    // Kinematic bodies and static colliders neither push one another nor report their solid contacts, so such a
    // pair needs no contact search unless a trigger is in it (a kinematic part inside a head's mesh colliders
    // would otherwise cost a convex-against-triangles search every step).
    const bool dynamic = (ba != nullptr && !ba->kinematic) || (bb != nullptr && !bb->kinematic);
    if (!dynamic && !IsTriggerObject(oa) && !IsTriggerObject(ob)) return false;
    // An object may stand for several colliders, so one allowed combination is enough to let the
    // two objects meet.
    return AnyCollider(oa, [&](const ColliderRec* ca) {
        return AnyCollider(ob, [&](const ColliderRec* cb) {
            if (((_layerMatrix[ca->layer] >> cb->layer) & 1u) == 0) return false;
            return _ignored.count(PairKey(ca, cb)) == 0;
        });
    });
}

// The Bullet object that carries a collider: its own if it has one, else the body whose compound
// contains it.
static btCollisionObject* ObjectOf(ColliderRec& c) {
    if (!c.inWorld || !c.bullet) return nullptr;
    if (c.bullet->object) return c.bullet->object.get();
    if (c.body != nullptr && c.body->bullet) return c.body->bullet->body.get();
    return nullptr;
}

void PhysicsWorld::RefreshObject(btCollisionObject* o) {
    // Without a broadphase handle the object is not in Bullet's world and has no pairs to refresh.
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
        // Removing the object destroys its broadphase handle, so group and mask are read
        // beforehand.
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
    // Dropping the keys here means no Exit follows, and a collider that comes back touching
    // reports Enter. Erasing keeps the lists sorted, as the binary searches in UpdatePairEvents
    // need.
    for (auto* list : {&_touching, &_touchingTriggers})
        std::erase_if(*list, [c](const TouchKey& k) { return k.first == c || k.second == c; });
}

// Triggers are not part of the compound, so they must be moved whenever the body has moved. The
// pose is read from Bullet through BodyPose, not from the stored b.pose.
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
    // A zero or negative step changes nothing, and the events of the last step stay in the list.
    if (dt <= 0) return;
    PrepareStep(dt);
    // Passing dt as both the elapsed time and the substep length makes Bullet advance by one
    // substep of dt.
    _impl->world.stepSimulation(dt, 1, dt);
    ReadBackBodies();
    CollectTouchingPairs();
    UpdatePairEvents();
}

void PhysicsWorld::PrepareStep(float dt) {
    if (std::fabs(dt - _lastDt) > 1e-6f) {
        _lastDt = dt;
        for (BodyRec* b : _bodies) ApplyBodySettings(*b);
    }
    for (BodyRec* b : _bodies) {
        // Taken before the solver changes the velocities, so events can report how fast the bodies
        // met rather than how they left.
        b->preStepVelocity = Velocity(*b);
        SyncTriggersOf(*b);
    }
}

void PhysicsWorld::ReadBackBodies() {
    for (BodyRec* b : _bodies) {
        btRigidBody* rb = b->bullet->body.get();
        btVector3 w = rb->getAngularVelocity();
        // The solver may push the spin past the limit. With a limit of 7, a speed of 14 is scaled
        // by 0.5 and keeps its axis.
        if (w.length() > b->maxAngularVelocity && w.length() > 0)
            rb->setAngularVelocity(w * (b->maxAngularVelocity / w.length()));
        // Puts the body exactly on the target that MoveKinematic left in the motion state.
        if (b->kinematic) {
            btTransform t;
            b->bullet->motion->getWorldTransform(t);
            rb->setWorldTransform(t);
        }
        b->pose = BodyPose(*b);
        for (ColliderRec* c : b->colliders) c->pose = Compose(b->pose, c->localInBody);
    }
}

namespace {

// Where a pair's record is, in a table of open addressing sized for the step: no node per pair.
struct PairSlot {
    // A null a marks an empty slot.
    const ColliderRec* a = nullptr;
    const ColliderRec* b = nullptr;
    // Position of the pair's record in the list of collected pairs.
    std::uint32_t index = 0;
};

// Swapping a and b gives another hash, so callers must order the pair first. The shift folds high
// bits into the low ones the mask keeps; the mask has to be a power of two minus one.
std::size_t SlotOf(const ColliderRec* a, const ColliderRec* b, std::size_t mask) {
    const auto h = (reinterpret_cast<std::uintptr_t>(a) >> 4) * 0x9E3779B97F4A7C15ull ^
                   (reinterpret_cast<std::uintptr_t>(b) >> 4) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h ^ (h >> 29)) & mask;
}

// The next record of a list whose records, with their contact lists, are kept from step to step.
PairEvent& NextRecord(std::vector<PairEvent>& list, std::size_t& used) {
    // Growing the list can move its records, so a returned reference holds only until the next
    // call.
    if (used == list.size()) list.emplace_back();
    PairEvent& e = list[used++];
    e.phase = PairEvent::Phase::Enter;
    e.trigger = false;
    e.a = e.b = nullptr;
    // clear() keeps the capacity, which is what lets later steps reuse the storage.
    e.contacts.clear();
    e.impulse = Vector3::Zero();
    e.relativeVelocity = Vector3::Zero();
    return e;
}

}  // namespace

void PhysicsWorld::CollectTouchingPairs() {
    // Touching pairs from the manifolds, in first-seen order; events go out later from the component layer. The
    // lists and the table keep their storage, so a steady step allocates nothing.
    _collectedCount = 0;
    auto velocityOf = [](const ColliderRec* c) {
        return c->body != nullptr ? c->body->preStepVelocity : Vector3::Zero();
    };
    const int manifolds = _impl->dispatcher.getNumManifolds();
    std::size_t points = 0;
    for (int i = 0; i < manifolds; ++i)
        points += static_cast<std::size_t>(_impl->dispatcher.getManifoldByIndexInternal(i)->getNumContacts());
    thread_local std::vector<PairSlot> slots;
    // Each point adds at most one pair, so the table is at most half full and every probe meets an
    // empty slot. 20 points ask for 40 slots and get 64; no points still give 16.
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, 2 * points));
    slots.assign(capacity, PairSlot{});
    const std::size_t mask = capacity - 1;
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _impl->dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        // One manifold between compounds can hold points of different children, so colliders are
        // looked up for each point.
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRec* ca = ResolveCollider(oa, pt.m_index0);
            ColliderRec* cb = ResolveCollider(ob, pt.m_index1);
            if (ca == nullptr || cb == nullptr || ca == cb) continue;
            bool trigger = ca->trigger || cb->trigger;
            // Solid pairs may be up to 5 mm apart and still count, triggers must really meet: a
            // gap of 0.003 is a touch for the first and not for the second.
            if (pt.getDistance() > (trigger ? 0.0f : kTouchSlop)) continue;
            if (trigger) {
                // A trigger pair needs a body on at least one side, kinematic or not. Solid pairs
                // need a body that is not kinematic.
                if (ca->body == nullptr && cb->body == nullptr) continue;
            } else {
                bool dynA = ca->body != nullptr && !ca->body->kinematic;
                bool dynB = cb->body != nullptr && !cb->body->kinematic;
                if (!dynA && !dynB) continue;
            }
            // Address order gives a pair the same key whichever way round Bullet lists the
            // objects, and the same key as in earlier steps.
            bool swap = cb < ca;
            ColliderRec* first = swap ? cb : ca;
            ColliderRec* second = swap ? ca : cb;
            std::size_t slot = SlotOf(first, second, mask);
            // Linear probing: steps on, wrapping at the end, until it finds this pair or an empty
            // slot.
            while (slots[slot].a != nullptr && (slots[slot].a != first || slots[slot].b != second))
                slot = (slot + 1) & mask;
            if (slots[slot].a == nullptr) {
                slots[slot] = {first, second, static_cast<std::uint32_t>(_collectedCount)};
                PairEvent& added = NextRecord(_collected, _collectedCount);
                added.trigger = trigger;
                added.a = first;
                added.b = second;
                // Velocity of the second collider's body relative to the first's before the step,
                // set once with the pair's first point. A collider without a body counts as at
                // rest.
                added.relativeVelocity = velocityOf(second) - velocityOf(first);
            }
            PairEvent& e = _collected[slots[slot].index];
            if (trigger) continue;
            ContactRec rec;
            Vector3 normalOnB = FromBt(pt.m_normalWorldOnB);  // from B towards A of the manifold
            // After the possible flip the normal points from the second collider towards the
            // first, so the summed impulse is the one acting on the first.
            rec.normal = swap ? -normalOnB : normalOnB;
            rec.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            rec.separation = pt.getDistance();
            rec.impulse = pt.getAppliedImpulse();
            e.impulse += rec.normal * rec.impulse;
            e.contacts.push_back(rec);
        }
    }
}

void PhysicsWorld::UpdatePairEvents() {
    // Pairs touching now enter or stay; pairs touching before and not now exit. The events take the records' contact
    // lists by swapping, so both keep storage for the next step.
    _nowTouching.clear();
    _nowTriggers.clear();
    std::size_t used = 0;
    for (std::size_t i = 0; i < _collectedCount; ++i) {
        PairEvent& touching = _collected[i];
        const TouchKey k{touching.a, touching.b};
        const auto& previous = touching.trigger ? _touchingTriggers : _touching;
        (touching.trigger ? _nowTriggers : _nowTouching).push_back(k);
        if (used == _events.size()) _events.emplace_back();
        PairEvent& e = _events[used++];
        // The previous lists were sorted at the end of the last step, which the binary search
        // depends on.
        e.phase = std::binary_search(previous.begin(), previous.end(), k) ? PairEvent::Phase::Stay
                                                                          : PairEvent::Phase::Enter;
        e.trigger = touching.trigger;
        e.a = touching.a;
        e.b = touching.b;
        e.contacts.swap(touching.contacts);
        e.impulse = touching.impulse;
        e.relativeVelocity = touching.relativeVelocity;
    }
    // Sorted only now, after the events were made in first-seen order. The exit search below and
    // the next step both need sorted keys.
    std::sort(_nowTouching.begin(), _nowTouching.end());
    std::sort(_nowTriggers.begin(), _nowTriggers.end());
    // Exits come after all enters and stays, solid pairs before triggers, and carry no contacts or
    // impulse.
    for (auto [previous, now, trigger] :
         {std::tuple{&_touching, &_nowTouching, false}, std::tuple{&_touchingTriggers, &_nowTriggers, true}}) {
        for (const TouchKey& k : *previous) {
            if (std::binary_search(now->begin(), now->end(), k)) continue;
            if (used == _events.size()) _events.emplace_back();
            PairEvent& e = _events[used++];
            e.phase = PairEvent::Phase::Exit;
            e.trigger = trigger;
            e.a = k.first;
            e.b = k.second;
            e.contacts.clear();
            e.impulse = Vector3::Zero();
            e.relativeVelocity = Vector3::Zero();
        }
    }
    // Drops records left from a step that had more events.
    _events.resize(used);
    // This step's pairs become the previous ones, and the old lists lend their storage to the next
    // step.
    _touching.swap(_nowTouching);
    _touchingTriggers.swap(_nowTriggers);
}

// Counts the broadphase pairs whose bounds overlap, which need not be touching.
int PhysicsWorld::ContactSearchPairCount() const { return _impl->world.getPairCache()->getNumOverlappingPairs(); }

void* PhysicsWorld::NativeWorld() const { return &_impl->world; }

// The pointer outlives changes to colliders and settings, since RebuildBody keeps the same Bullet
// body. RemoveBody frees it.
void* PhysicsWorld::NativeBody(const BodyRec& b) const { return b.inWorld ? b.bullet->body.get() : nullptr; }

}  // namespace engine::detail
