/*
 * Exposes a simulated body as a component whose settings live in a detail::BodyRec and whose
 * motion lives in the physics world. Setting changes are stored first and then pushed to the world
 * if the body is in it, so most can be made before the body is enabled. Velocities have no copy in
 * the record: outside the world they read as zero and writes to them are dropped, while poses fall
 * back to the transform. Enabling adds the body to the system, and disabling or destroying removes
 * it. Every force and torque call ends in Apply.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {
// Returns null when the body is not in the world or no system exists, so each caller needs its own
// fallback.
detail::PhysicsWorld* WorldOf(const detail::BodyRec& rec) {
    if (!rec.inWorld) return nullptr;
    auto* system = detail::PhysicsSystem::Find();
    return system != nullptr ? &system->World() : nullptr;
}
}  // namespace

// The record points back at its component, and its heap address stays fixed for the component's
// lifetime.
Rigidbody::Rigidbody() : _rec(std::make_unique<detail::BodyRec>()) { _rec->owner = this; }

// The destructor body runs before _rec is freed, so the system can still read the record while
// removing it. RemoveBody must accept a body that was never added.
Rigidbody::~Rigidbody() {
    if (auto* system = detail::PhysicsSystem::Find()) system->RemoveBody(*this);
}

void Rigidbody::OnEnabled() { detail::PhysicsSystem::Get().AddBody(*this); }

void Rigidbody::OnDisabled() {
    if (auto* system = detail::PhysicsSystem::Find()) system->RemoveBody(*this);
}

void Rigidbody::ApplySettings() {
    if (auto* w = WorldOf(*_rec)) w->ApplyBodySettings(*_rec);
}

float Rigidbody::Mass() const { return _rec->mass; }
// The floor keeps mass above zero, since Bullet treats a zero mass as a static body. SetMass(0)
// stores 1e-7.
void Rigidbody::SetMass(float mass) {
    _rec->mass = std::max(mass, 1e-7f);
    ApplySettings();
}
float Rigidbody::Drag() const { return _rec->drag; }
void Rigidbody::SetDrag(float drag) {
    _rec->drag = std::max(drag, 0.0f);
    ApplySettings();
}
float Rigidbody::AngularDrag() const { return _rec->angularDrag; }
void Rigidbody::SetAngularDrag(float drag) {
    _rec->angularDrag = std::max(drag, 0.0f);
    ApplySettings();
}
bool Rigidbody::IsKinematic() const { return _rec->kinematic; }
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_rec->kinematic == kinematic) return;
    _rec->kinematic = kinematic;
    ApplySettings();
}
bool Rigidbody::UseGravity() const { return _rec->useGravity; }
void Rigidbody::SetUseGravity(bool useGravity) {
    if (_rec->useGravity == useGravity) return;
    _rec->useGravity = useGravity;
    ApplySettings();
}
Vector3 Rigidbody::Velocity() const {
    auto* w = WorldOf(*_rec);
    return w != nullptr ? w->Velocity(*_rec) : Vector3::Zero();
}
void Rigidbody::SetVelocity(Vector3 velocity) {
    if (auto* w = WorldOf(*_rec)) w->SetVelocity(*_rec, velocity);
}
Vector3 Rigidbody::AngularVelocity() const {
    auto* w = WorldOf(*_rec);
    return w != nullptr ? w->AngularVelocity(*_rec) : Vector3::Zero();
}
void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (auto* w = WorldOf(*_rec)) w->SetAngularVelocity(*_rec, velocity);
}
float Rigidbody::MaxAngularVelocity() const { return _rec->maxAngularVelocity; }
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    _rec->maxAngularVelocity = std::max(0.0f, radiansPerSecond);
}
Vector3 Rigidbody::CenterOfMass() const { return _rec->centerOfMass; }
// The record is updated before the body is removed and added again, so the rebuilt body starts
// from the new centre. Outside the world only the record changes.
void Rigidbody::SetCenterOfMass(Vector3 center) {
    _rec->hasCenterOfMass = true;
    _rec->centerOfMass = center;
    if (auto* system = detail::PhysicsSystem::Find(); system != nullptr && _rec->inWorld) {
        system->RemoveBody(*this);
        system->AddBody(*this);
    }
}
void Rigidbody::ResetCenterOfMass() {
    _rec->hasCenterOfMass = false;
    if (auto* system = detail::PhysicsSystem::Find(); system != nullptr && _rec->inWorld) {
        system->RemoveBody(*this);
        system->AddBody(*this);
    }
}
Vector3 Rigidbody::WorldCenterOfMass() const {
    auto* w = WorldOf(*_rec);
    return w != nullptr ? w->WorldCenterOfMass(*_rec) : GetTransform()->TransformPoint(_rec->centerOfMass);
}
RigidbodyConstraints Rigidbody::Constraints() const { return static_cast<RigidbodyConstraints>(_rec->constraints); }
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _rec->constraints = static_cast<int>(constraints);
    ApplySettings();
}
// The record knows only discrete or continuous, so every other mode maps to continuous.
// _collisionMode keeps the exact choice for the getter.
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _collisionMode = mode;
    _rec->continuous = mode != CollisionDetectionMode::Discrete;
    ApplySettings();
}

Vector3 Rigidbody::Position() const {
    auto* w = WorldOf(*_rec);
    return w != nullptr ? w->BodyPose(*_rec).position : GetTransform()->Position();
}
// Transform and body are written together, with the body's current rotation kept. _writtenPosition
// must follow the transform, because it holds the pose last exchanged with it.
void Rigidbody::SetPosition(Vector3 position) {
    GetTransform()->SetPosition(position);
    if (auto* w = WorldOf(*_rec)) {
        w->SetBodyPose(*_rec, {position, Rotation()});
        _writtenPosition = position;
    }
}
Quaternion Rigidbody::Rotation() const {
    auto* w = WorldOf(*_rec);
    return w != nullptr ? w->BodyPose(*_rec).rotation : GetTransform()->Rotation();
}
void Rigidbody::SetRotation(Quaternion rotation) {
    GetTransform()->SetRotation(rotation);
    if (auto* w = WorldOf(*_rec)) {
        w->SetBodyPose(*_rec, {Position(), rotation});
        _writtenRotation = rotation;
    }
}

// Only stores a target: Position() does not change here, and a second call before the target is
// used replaces the first.
void Rigidbody::MovePosition(Vector3 position) { _movePosition = position; }
void Rigidbody::MoveRotation(Quaternion rotation) { _moveRotation = Quaternion::Normalize(rotation); }

// Expects value in world axes. Kinematic bodies and bodies outside the world ignore the call, and
// nothing is queued for later.
void Rigidbody::Apply(Vector3 value, std::optional<Vector3> at, ForceMode mode, bool torque) {
    auto* w = WorldOf(*_rec);
    if (w == nullptr || _rec->kinematic) return;
    // Accelerations and velocity changes ignore mass: scale by it so Bullet's division cancels.
    float scale = 1.0f;
    // With mass 2, a VelocityChange of 10 becomes an impulse of 20, which gives a speed of 10
    // again. Torques leave the function before scale is used.
    if (mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration) scale = torque ? 1.0f : _rec->mass;
    bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (torque) {
        if (mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration) {
            // Without the inertia tensor at hand, change the angular velocity directly.
            float dt = mode == ForceMode::Acceleration ? Time::FixedDeltaTime() : 1.0f;
            // Takes effect at once: an angular acceleration of 10 with a 0.02 s step adds 0.2
            // rad/s.
            w->SetAngularVelocity(*_rec, w->AngularVelocity(*_rec) + value * dt);
            return;
        }
        w->ApplyTorque(*_rec, value, impulse);
        return;
    }
    w->ApplyForce(*_rec, value * scale, at, impulse);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { Apply(force, std::nullopt, mode, false); }
// Rotation() turns body axes into the world axes that Apply expects.
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    Apply(Rotation() * force, std::nullopt, mode, false);
}
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) { Apply(torque, std::nullopt, mode, true); }
void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    Apply(Rotation() * torque, std::nullopt, mode, true);
}
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    Apply(force, position, mode, false);
}

// The origin is shifted down by upwardsModifier, and both direction and distance are measured from
// there. For a blast at (0,0,0), a modifier of 2 and a body at (1,0,0), delta is (1,2,0), so the
// push points mostly up.
void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    Vector3 center = WorldCenterOfMass();
    Vector3 origin = explosionPosition - Vector3::Up() * upwardsModifier;
    Vector3 delta = center - origin;
    float distance = delta.Magnitude();
    float falloff = 1.0f;
    // A radius of zero or less means full strength at any distance. With radius 5, distance 1
    // gives 0.8 and distance 5 gives 0.
    if (explosionRadius > 0) {
        if (distance > explosionRadius) return;
        falloff = 1.0f - distance / explosionRadius;
    }
    // A body sitting on the origin has no usable direction, and dividing by a near-zero distance
    // would blow up, so it is pushed straight up.
    Vector3 dir = distance > 1e-5f ? delta / distance : Vector3::Up();
    Apply(dir * (explosionForce * falloff), std::nullopt, mode, false);
}

// Adds the spin's share, angular velocity crossed with the arm from the centre of mass. Spin
// (0,0,2) and arm (1,0,0) add (0,2,0).
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return Velocity() + Vector3::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::WakeUp() {
    if (auto* w = WorldOf(*_rec)) w->WakeUp(*_rec);
}
void Rigidbody::Sleep() {
    if (auto* w = WorldOf(*_rec)) w->Sleep(*_rec);
}
bool Rigidbody::IsSleeping() const {
    auto* w = WorldOf(*_rec);
    return w != nullptr && w->IsSleeping(*_rec);
}

}  // namespace engine
