#include "engine/physics/detail/RaycastVehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine::detail {

namespace {

// Tyre grip: the share of a wheel's load it can push along or across the road before it slides.
constexpr float kGrip = 1.5f;
// How much of the side grip's pull rolls the body: below 1 a hard turn tips the car less than a real one would.
constexpr float kRollInfluence = 0.3f;

// The wheels' rays go through the world's own ray test, which sees every collider as the game does; the chassis's
// own colliders and triggers are skipped. Bullet casts the wheels in their order once per step, so the n-th ray of
// a step belongs to wheel n, and the ground collider is kept for it.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(const PhysicsWorld& world, const BodyRec& chassis) : _world(world), _chassis(&chassis) {
        _filter.hitTriggers = false;
        _filter.accept = [this](const ColliderRec* c) { return c->body != _chassis; };
    }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const Vector3 a = FromBt(from);
        const Vector3 d = FromBt(to) - a;
        const float length = d.Magnitude();
        ColliderRec* ground = nullptr;
        if (length > 1e-6f) {
            if (auto hit = _world.Raycast(a, d / length, length, _filter)) {
                result.m_hitPointInWorld = ToBt(hit->point);
                result.m_hitNormalInWorld = ToBt(hit->normal);
                result.m_distFraction = hit->distance / length;
                ground = hit->collider;
            }
        }
        if (_next < grounds.size()) grounds[_next] = ground;
        ++_next;
        return ground;
    }

    void StartStep(std::size_t wheels) {
        grounds.assign(wheels, nullptr);
        _next = 0;
    }

    std::vector<ColliderRec*> grounds;  ///< per wheel, the collider under it in the last step

private:
    const PhysicsWorld& _world;
    const BodyRec* _chassis;
    QueryFilter _filter;
    std::size_t _next = 0;
};

}  // namespace

struct RaycastVehicle::Impl {
    btRigidBody* chassis = nullptr;
    WheelRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<WheelCollider*> wheels;

    Impl(PhysicsWorld& w, BodyRec& body)
        : chassis(static_cast<btRigidBody*>(w.NativeBody(body))),
          raycaster(w, body) {}

    void Build(const std::vector<WheelCollider*>& list) {
        wheels = list;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        for (std::size_t i = 0; i < wheels.size(); ++i)
            vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.5f, tuning,
                              false);
    }
};

RaycastVehicle::RaycastVehicle(PhysicsWorld& world, BodyRec& body)
    : _body(&body), _impl(std::make_unique<Impl>(world, body)) {}

RaycastVehicle::~RaycastVehicle() = default;

bool RaycastVehicle::IsCurrent() const {
    return _impl->chassis != nullptr && _body->inWorld && _body->bullet && _body->bullet->body.get() == _impl->chassis;
}

void RaycastVehicle::Prepare(const std::vector<WheelCollider*>& wheels, float dt) {
    Impl& s = *_impl;
    if (s.chassis == nullptr) return;
    if (!s.vehicle || s.wheels != wheels) s.Build(wheels);
    s.raycaster.StartStep(wheels.size());

    const btTransform toChassis = s.chassis->getWorldTransform().inverse();
    const float inverseMass = static_cast<float>(s.chassis->getInvMass());
    const float mass = inverseMass > 0 ? 1.0f / inverseMass : 0.0f;
    bool driving = false;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelCollider& w = *wheels[i];
        btWheelInfo& info = s.vehicle->getWheelInfo(static_cast<int>(i));
        const Transform* t = w.GetTransform();
        const float radius = std::max(w.Radius(), 1e-3f);
        const float travel = std::max(w.SuspensionDistance(), 0.0f);
        info.m_chassisConnectionPointCS = toChassis * ToBt(t->TransformPoint(w.Center()));
        info.m_wheelDirectionCS = toChassis.getBasis() * ToBt(-t->Up());
        // Bullet's wheel frame has forward = up x axle; with the axle to the left that is the object's +z.
        info.m_wheelAxleCS = toChassis.getBasis() * ToBt(-t->Right());
        info.m_suspensionRestLength1 = travel;
        info.m_maxSuspensionTravelCm = travel * 100.0f;
        info.m_wheelsRadius = radius;
        // Bullet's spring and damper work per kilogram of the chassis; ours are newtons per metre (per metre per
        // second) of one wheel.
        if (mass > 0) {
            info.m_suspensionStiffness = w.SuspensionSpring().spring / mass;
            info.m_wheelsDampingCompression = w.SuspensionSpring().damper / mass;
            info.m_wheelsDampingRelaxation = w.SuspensionSpring().damper / mass;
        }
        info.m_maxSuspensionForce = 1e9f;
        info.m_frictionSlip = kGrip;
        info.m_rollInfluence = kRollInfluence;
        info.m_steering = w.SteerAngle() * Mathf::Deg2Rad;
        info.m_engineForce = w.MotorTorque() / radius;
        // A brake is an impulse cap on the rolling friction per step.
        info.m_brake = w.BrakeTorque() / radius * dt;
        driving = driving || w.MotorTorque() != 0.0f;
    }
    if (driving) s.chassis->activate();
    // Run before Bullet's step rather than as one of its actions: an action pushes after the step has moved the
    // bodies, so a car at rest would read the spring's last push as an upward velocity of g times the step.
    s.vehicle->updateVehicle(dt);
}

void RaycastVehicle::ReadBack(float dt) {
    Impl& s = *_impl;
    if (!s.vehicle) return;
    for (std::size_t i = 0; i < s.wheels.size(); ++i) {
        WheelCollider& w = *s.wheels[i];
        const btWheelInfo& info = s.vehicle->getWheelInfo(static_cast<int>(i));
        const btWheelInfo::RaycastInfo& ray = info.m_raycastInfo;
        w._grounded = ray.m_isInContact && s.raycaster.grounds[i] != nullptr;
        w._suspensionLength = static_cast<float>(ray.m_suspensionLength);
        w._spin = static_cast<float>(info.m_rotation) * Mathf::Rad2Deg;
        w._rpm = dt > 0 ? static_cast<float>(info.m_deltaRotation) / dt * 60.0f / (2.0f * Mathf::PI) : 0.0f;
        if (!w._grounded) continue;
        const Transform* t = w.GetTransform();
        const Vector3 up = t->Up();
        const Vector3 forward = Quaternion::AngleAxis(w.SteerAngle(), up) * t->Forward();
        w._hit.point = FromBt(ray.m_contactPointWS);
        w._hit.normal = FromBt(ray.m_contactNormalWS);
        w._hit.forwardDir = forward;
        w._hit.sidewaysDir = Vector3::Cross(up, forward).Normalized();
        w._hit.force = static_cast<float>(info.m_wheelsSuspensionForce);
        w._hit.collider = s.raycaster.grounds[i]->owner;
    }
}

}  // namespace engine::detail
