#pragma once

#include <memory>
#include <vector>

namespace engine {
class WheelCollider;
}

namespace engine::detail {

class PhysicsWorld;
struct BodyRec;

/// The wheels under one rigid body, driven as one Bullet raycast vehicle: each wheel casts its ray through the
/// world's own queries (the chassis and triggers are no ground), a spring-damper holds the body up, and the contact
/// friction takes the motor, brake and side grip. The body's object frame gives the axes: x right, y up, z forward.
/// Engine-internal; the physics service owns one per body that has wheels and runs it just before Bullet's step.
class RaycastVehicle {
public:
    RaycastVehicle(PhysicsWorld& world, BodyRec& body);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    /// The body this vehicle carries.
    const BodyRec& Body() const { return *_body; }
    /// False once the body's Bullet object is no longer the one the vehicle was built on (the body left the world).
    bool IsCurrent() const;
    /// Before a step of dt seconds: takes the wheel list (rebuilt when it changed) and each wheel's settings, its
    /// mount and its steer, motor and brake, casts the wheels' rays and pushes the body for the step. The wheels
    /// are the body's enabled wheels in a stable order.
    void Prepare(const std::vector<WheelCollider*>& wheels, float dt);
    /// After the step: each wheel's contact, travel, spin and suspension force.
    void ReadBack(float dt);

private:
    struct Impl;
    BodyRec* _body;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::detail
