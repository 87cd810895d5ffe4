/*
 * Keeps a Bullet six-axis constraint in line with a joint's settings by recreating it when they
 * change. Setters store a value and drop the constraint; PhysicsUpdate then builds a new one,
 * asking the derived class through Configure how each axis moves. CheckBroken looks for a
 * constraint that Bullet has switched off and destroys the joint. An empty _bullet means "not
 * built", so a build that gives up is tried again at the next PhysicsUpdate.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsSystem.h"

namespace engine {

namespace detail {
struct JointBullet {
    btDynamicsWorld* world = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    // The destructor body runs before the members are destroyed, so the world lets go of the
    // constraint before its memory is freed.
    ~JointBullet() {
        if (world != nullptr && constraint) world->removeConstraint(constraint.get());
    }
};
}  // namespace detail

namespace {
btTransform PoseTransform(Vector3 position, Quaternion rotation) {
    return btTransform(detail::ToBt(rotation), detail::ToBt(position));
}
}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    if (auto* system = detail::PhysicsSystem::Find()) system->RemoveJoint(*this);
    _bullet.reset();
}

void Joint::OnEnabled() { detail::PhysicsSystem::Get().AddJoint(*this); }

void Joint::OnDisabled() {
    if (auto* system = detail::PhysicsSystem::Find()) system->RemoveJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Invalidate();
}
void Joint::SetAnchor(Vector3 anchor) {
    _anchor = anchor;
    Invalidate();
}
void Joint::SetConnectedAnchor(Vector3 anchor) {
    _connectedAnchor = anchor;
    // Build needs this flag because a connected anchor of zero is also a valid choice.
    _connectedAnchorSet = true;
    Invalidate();
}
void Joint::SetAutoConfigureConnectedAnchor(bool on) {
    _autoConfigure = on;
    Invalidate();
}
void Joint::SetAxis(Vector3 axis) {
    _axis = axis;
    Invalidate();
}
void Joint::SetBreakForce(float force) {
    _breakForce = force;
    Invalidate();
}
void Joint::SetBreakTorque(float torque) {
    _breakTorque = torque;
    Invalidate();
}
void Joint::SetEnableCollision(bool on) {
    _enableCollision = on;
    Invalidate();
}

// Several setters in a row cost a single rebuild, since only the next PhysicsUpdate builds again.
// Until then AxisAngle returns 0.
void Joint::Invalidate() { ReleaseConstraint(); }

void Joint::ReleaseConstraint() { _bullet.reset(); }

Rigidbody* Joint::OwnBody() const { return GetComponent<Rigidbody>(); }

Vector3 Joint::WorldAnchor() const { return GetTransform()->TransformPoint(_anchor); }

Vector3 Joint::WorldConnectedAnchor() const {
    Rigidbody* other = _connectedBody.Get();
    if (other != nullptr) return other->GetTransform()->TransformPoint(_connectedAnchor);
    return _connectedAnchor;
}

float Joint::AxisAngle(int axis) const {
    if (!_bullet || !_bullet->constraint || axis < 3 || axis > 5) return 0.0f;
    // Recomputes the angles from the bodies' current poses; getAngle only returns the values
    // cached by the last calculation.
    _bullet->constraint->calculateTransforms();
    return static_cast<float>(_bullet->constraint->getAngle(axis - 3));
}

void Joint::Build(float dt) {
    auto& system = detail::PhysicsSystem::Get();
    Rigidbody* own = OwnBody();
    if (own == nullptr) {
        if (!_warnedNoBody)
            Log::Warning("A joint needs a Rigidbody on its own object; add one to " + GetGameObject()->Name(), this);
        _warnedNoBody = true;
        return;
    }
    auto* rbA = static_cast<btRigidBody*>(system.World().NativeBody(*own->_rec));
    if (rbA == nullptr) return;
    Rigidbody* other = _connectedBody.Get();
    // Bullet's shared static body stands in for the world when nothing is connected.
    btRigidBody* rbB = &btTypedConstraint::getFixedBody();
    if (other != nullptr) {
        rbB = static_cast<btRigidBody*>(system.World().NativeBody(*other->_rec));
        if (rbB == nullptr) return;  // the other end is not simulated yet
    }

    // Frame: x along the axis, y along the secondary axis, both turned into world space by this object.
    Vector3 x = _axis.Normalized();
    if (x == Vector3::Zero()) x = Vector3::Right();
    Vector3 y = FrameSecondaryAxis();
    Vector3::OrthoNormalize(x, y);
    Vector3 z = Vector3::Cross(x, y);
    // The matrix is filled row by row, so x, y and z form its columns. The default axes (1,0,0)
    // and (0,1,0) give z = (0,0,1), the identity, and the frame then simply follows this object's
    // rotation.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion local;
    basis.getRotation(local);
    Quaternion worldRot = GetTransform()->Rotation() * detail::FromBt(local);
    Vector3 anchorA = WorldAnchor();
    Vector3 anchorB = anchorA;
    // An anchor given to SetConnectedAnchor counts only while auto configuration is off; otherwise
    // it is overwritten here and both frames start at the same point.
    if (_autoConfigure || !_connectedAnchorSet) {
        _connectedAnchor = other != nullptr ? other->GetTransform()->InverseTransformPoint(anchorA) : anchorA;
    } else {
        anchorB = WorldConnectedAnchor();
    }
    btTransform frameA = rbA->getWorldTransform().inverse() * PoseTransform(anchorA, worldRot);
    // Both frames share worldRot, so the joint's angles are zero in the pose the bodies have when
    // the constraint is built.
    btTransform frameB = rbB->getWorldTransform().inverse() * PoseTransform(anchorB, worldRot);

    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*rbA, *rbB, frameA, frameB);
    detail::JointAxis axes[6];
    Configure(axes);
    for (int i = 0; i < 6; ++i) {
        const detail::JointAxis& a = axes[i];
        switch (a.motion) {
            case detail::JointAxis::Motion::Locked:
                c->setLimit(i, 0, 0);
                break;
            case detail::JointAxis::Motion::Limited:
                c->setLimit(i, a.lower, a.upper);
                break;
            case detail::JointAxis::Motion::Free:
                // Bullet treats a lower limit above the upper one as no limit, and equal limits as
                // locked.
                c->setLimit(i, 1, -1);
                break;
        }
        if (a.motion != detail::JointAxis::Motion::Locked && (a.stiffness > 0 || a.damping > 0)) {
            c->enableSpring(i, true);
            c->setStiffness(i, a.stiffness);
            c->setDamping(i, a.damping);
            c->setEquilibriumPoint(i, a.equilibrium);
        }
        if (a.motor) {
            c->enableMotor(i, true);
            c->setTargetVelocity(i, a.targetVelocity);
            c->setMaxMotorForce(i, a.maxMotorForce);
        }
        if (a.bounce > 0) c->setBounce(i, a.bounce);
    }
    float breakLimit = std::min(_breakForce, _breakTorque);
    // Bullet compares an impulse, so the force is multiplied by the step: 5 N at 0.02 s gives 0.1
    // N s. An infinite limit leaves Bullet's default threshold in place.
    if (std::isfinite(breakLimit)) c->setBreakingImpulseThreshold(breakLimit * dt);
    auto* world = static_cast<btDynamicsWorld*>(system.World().NativeWorld());
    // The second argument switches collisions between the linked bodies off, hence the negation.
    world->addConstraint(c.get(), !_enableCollision);
    // A sleeping body would not respond to the new constraint until something else woke it.
    rbA->activate(true);
    if (other != nullptr) rbB->activate(true);
    _bullet = std::make_unique<detail::JointBullet>();
    _bullet->world = world;
    _bullet->constraint = std::move(c);
}

void Joint::PhysicsUpdate(float dt) {
    if (_broken) return;
    // Build may return without a constraint; OnPhysicsUpdate is called all the same.
    if (UsesConstraint() && !_bullet) Build(dt);
    OnPhysicsUpdate(dt);
}

void Joint::CheckBroken() {
    // The solver disables a constraint whose impulse passes the breaking threshold, so a disabled
    // one means the joint broke.
    if (_broken || !_bullet || !_bullet->constraint || _bullet->constraint->isEnabled()) return;
    // Set before the release, as PhysicsUpdate would otherwise see an empty _bullet and build the
    // joint again.
    _broken = true;
    ReleaseConstraint();
    Object::Destroy(this);
}

}  // namespace engine
