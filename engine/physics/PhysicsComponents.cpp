/*
 * Binds the physics components to content, so a scene or prefab file can create one by type name
 * and fill its fields. The RecordFields specialisations describe the small structs that nest
 * inside a field, the enum registrations let a field name an enumerator, and each Property pairs a
 * content key with a getter and a setter. Loading a value goes through the setter, while copying
 * an object also needs the getter. Two helpers register what colliders and joints have in common
 * and hand the builder back for the type's own fields. RegisterPhysicsComponents runs all of it
 * and has to come before content that names these types is loaded.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

// Value types held by the components' properties, under their content names.
template <>
struct RecordFields<PhysicMaterial> {
    // Pairs each content key with a pointer to the member it fills. The key is a plain string, so
    // renaming the member leaves content files valid, while changing the string breaks files that
    // use it. A member added to the struct stays out of reach of content until it is listed here.
    static constexpr auto Fields() {
        return std::make_tuple(Field("dynamicFriction", &PhysicMaterial::dynamicFriction),
                               Field("staticFriction", &PhysicMaterial::staticFriction),
                               Field("bounciness", &PhysicMaterial::bounciness));
    }
};
template <>
struct RecordFields<JointLimits> {
    // Both ends of the range travel in one record, so content writes {"min": -45, "max": 45} for a
    // door that swings 45 degrees either way.
    static constexpr auto Fields() {
        return std::make_tuple(Field("min", &JointLimits::min), Field("max", &JointLimits::max),
                               Field("bounciness", &JointLimits::bounciness));
    }
};
template <>
struct RecordFields<JointSpring> {
    // These keys belong to the nested record. A component may use the same word for a property of
    // its own, as HingeJoint does with "spring", without a clash, because the two sit at different
    // depths in the file.
    static constexpr auto Fields() {
        return std::make_tuple(Field("spring", &JointSpring::spring), Field("damper", &JointSpring::damper),
                               Field("targetPosition", &JointSpring::targetPosition));
    }
};
template <>
struct RecordFields<JointMotor> {
    // freeSpin sits beside the target velocity and force, so it is set inside the motor record and
    // not as a field of the joint.
    static constexpr auto Fields() {
        return std::make_tuple(Field("targetVelocity", &JointMotor::targetVelocity), Field("force", &JointMotor::force),
                               Field("freeSpin", &JointMotor::freeSpin));
    }
};
template <>
struct RecordFields<JointDrive> {
    // One drive is described by its spring, its damper and the force it may use at most;
    // ConfigurableJoint exposes several drives under separate keys.
    static constexpr auto Fields() {
        return std::make_tuple(Field("positionSpring", &JointDrive::positionSpring),
                               Field("positionDamper", &JointDrive::positionDamper),
                               Field("maximumForce", &JointDrive::maximumForce));
    }
};
template <>
struct RecordFields<SoftJointLimit> {
    // Holds a single bound, where JointLimits has a min and a max. A range with unequal ends
    // therefore takes two of these records, as with lowAngularXLimit and highAngularXLimit below.
    static constexpr auto Fields() {
        return std::make_tuple(Field("limit", &SoftJointLimit::limit), Field("bounciness", &SoftJointLimit::bounciness),
                               Field("contactDistance", &SoftJointLimit::contactDistance));
    }
};

namespace {

// Every collider shares the trigger switch and the surface material.
template <class T>
ComponentTypeBuilder<T> RegisterCollider(std::string_view name) {
    // T has to derive from Collider, since the accessors below are pointers to Collider's members;
    // another type fails to compile.
    auto type = ComponentRegistry::Register<T>(name);
    type.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
            .Property("material", &Collider::Material, &Collider::SetMaterial);
    // The caller goes on chaining the type's own properties on this builder, so the shared ones
    // are registered first for every collider.
    return type;
}

// Every joint shares its ends, anchors, axis and breaking limits.
template <class T>
ComponentTypeBuilder<T> RegisterJoint(std::string_view name) {
    // Works as RegisterCollider does, with Joint as the required base of T.
    auto type = ComponentRegistry::Register<T>(name);
    // connectedBody refers to another object's body. Content gives it by object name, and an
    // instantiated prefab must link to the body inside the copy, not to the one in the template.
    // The break limits may be infinite, which is how an unbreakable joint is expressed, so getter
    // and setter have to carry infinity through a copy unchanged.
    type.Property("connectedBody", &Joint::ConnectedBody, &Joint::SetConnectedBody)
            .Property("anchor", &Joint::Anchor, &Joint::SetAnchor)
            .Property("autoConfigureConnectedAnchor", &Joint::AutoConfigureConnectedAnchor,
                      &Joint::SetAutoConfigureConnectedAnchor)
            .Property("connectedAnchor", &Joint::ConnectedAnchor, &Joint::SetConnectedAnchor)
            .Property("axis", &Joint::Axis, &Joint::SetAxis)
            .Property("breakForce", &Joint::BreakForce, &Joint::SetBreakForce)
            .Property("breakTorque", &Joint::BreakTorque, &Joint::SetBreakTorque)
            .Property("enableCollision", &Joint::EnableCollision, &Joint::SetEnableCollision);
    return type;
}

}  // namespace

// Registers the enums first, then the body, the colliders and the joints. A new component type
// needs an entry here before content can create it, and a new setting needs a Property, or files
// cannot set it and copies do not receive it through the registry.
void RegisterPhysicsComponents() {
    // Once registered, an enum field accepts an enumerator's name or its number: "FreezeRotation"
    // gives 112, which is 16 + 32 + 64, and 1 for the collision detection mode gives Continuous. A
    // name that is not in the enum's list is reported as a warning and the field keeps its
    // default.
    ComponentRegistry::RegisterEnum<RigidbodyConstraints>("RigidbodyConstraints");
    ComponentRegistry::RegisterEnum<RigidbodyInterpolation>("RigidbodyInterpolation");
    ComponentRegistry::RegisterEnum<CollisionDetectionMode>("CollisionDetectionMode");
    ComponentRegistry::RegisterEnum<ConfigurableJointMotion>("ConfigurableJointMotion");
    ComponentRegistry::RegisterEnum<RotationDriveMode>("RotationDriveMode");

    // The centre of mass stays derived from the colliders: setting it pins it, which a copy must not do.
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
            .Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
            .Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
            .Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag)
            .Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
            .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
            .Property("maxAngularVelocity", &Rigidbody::MaxAngularVelocity, &Rigidbody::SetMaxAngularVelocity)
            .Property("interpolation", &Rigidbody::Interpolation, &Rigidbody::SetInterpolation)
            .Property("collisionDetectionMode", &Rigidbody::GetCollisionDetectionMode,
                      &Rigidbody::SetCollisionDetectionMode)
            .Property("constraints", &Rigidbody::Constraints, &Rigidbody::SetConstraints)
            .Method("WakeUp", &Rigidbody::WakeUp)
            .Method("Sleep", &Rigidbody::Sleep);

    // The size is the full edge length before the transform's scale. A size of 2 on an unscaled
    // object reaches 1 m to each side of the centre.
    RegisterCollider<BoxCollider>("BoxCollider")
            .Property("center", &BoxCollider::Center, &BoxCollider::SetCenter)
            .Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
    // The radius is also scaled by the transform: 0.5 on an object scaled by 2 gives a ball of
    // radius 1 in the world.
    RegisterCollider<SphereCollider>("SphereCollider")
            .Property("center", &SphereCollider::Center, &SphereCollider::SetCenter)
            .Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
    // The height counts the round caps. With height 3 and radius 0.5 the caps' centres lie 3 / 2 -
    // 0.5 = 1 from the middle.
    RegisterCollider<CapsuleCollider>("CapsuleCollider")
            .Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter)
            .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
            .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
            .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
    // The mesh comes from the code that builds it (meshes are not content resources).
    RegisterCollider<MeshCollider>("MeshCollider").Property("convex", &MeshCollider::Convex, &MeshCollider::SetConvex);
    // The controller is registered as a collider, so it takes isTrigger and material besides the
    // movement settings listed here.
    RegisterCollider<CharacterController>("CharacterController")
            .Property("center", &CharacterController::Center, &CharacterController::SetCenter)
            .Property("radius", &CharacterController::Radius, &CharacterController::SetRadius)
            .Property("height", &CharacterController::Height, &CharacterController::SetHeight)
            .Property("slopeLimit", &CharacterController::SlopeLimit, &CharacterController::SetSlopeLimit)
            .Property("stepOffset", &CharacterController::StepOffset, &CharacterController::SetStepOffset)
            .Property("skinWidth", &CharacterController::SkinWidth, &CharacterController::SetSkinWidth)
            .Property("minMoveDistance", &CharacterController::MinMoveDistance,
                      &CharacterController::SetMinMoveDistance);
    // Torques and steering angle are registered along with the fixed dimensions, so content can
    // give a wheel its starting input and a copy takes over the values its source has at that
    // moment.
    RegisterCollider<WheelCollider>("WheelCollider")
            .Property("radius", &WheelCollider::Radius, &WheelCollider::SetRadius)
            .Property("suspensionDistance", &WheelCollider::SuspensionDistance, &WheelCollider::SetSuspensionDistance)
            .Property("suspensionSpring", &WheelCollider::SuspensionSpring, &WheelCollider::SetSuspensionSpring)
            .Property("center", &WheelCollider::Center, &WheelCollider::SetCenter)
            .Property("motorTorque", &WheelCollider::MotorTorque, &WheelCollider::SetMotorTorque)
            .Property("brakeTorque", &WheelCollider::BrakeTorque, &WheelCollider::SetBrakeTorque)
            .Property("steerAngle", &WheelCollider::SteerAngle, &WheelCollider::SetSteerAngle);

    // Has no settings beyond the eight that joints share, so the returned builder is dropped.
    RegisterJoint<FixedJoint>("FixedJoint");
    // Limits, spring and motor each come as a switch and a record under separate keys. Content
    // that wants a limited hinge states both, for example useLimits true together with limits from
    // -45 to 45.
    RegisterJoint<HingeJoint>("HingeJoint")
            .Property("useLimits", &HingeJoint::UseLimits, &HingeJoint::SetUseLimits)
            .Property("limits", &HingeJoint::Limits, &HingeJoint::SetLimits)
            .Property("useSpring", &HingeJoint::UseSpring, &HingeJoint::SetUseSpring)
            .Property("spring", &HingeJoint::Spring, &HingeJoint::SetSpring)
            .Property("useMotor", &HingeJoint::UseMotor, &HingeJoint::SetUseMotor)
            .Property("motor", &HingeJoint::Motor, &HingeJoint::SetMotor);
    // Spring and damper are direct properties of this joint, not members of one nested record as
    // in JointSpring.
    RegisterJoint<SpringJoint>("SpringJoint")
            .Property("spring", &SpringJoint::Spring, &SpringJoint::SetSpring)
            .Property("damper", &SpringJoint::Damper, &SpringJoint::SetDamper)
            .Property("minDistance", &SpringJoint::MinDistance, &SpringJoint::SetMinDistance)
            .Property("maxDistance", &SpringJoint::MaxDistance, &SpringJoint::SetMaxDistance)
            .Property("tolerance", &SpringJoint::Tolerance, &SpringJoint::SetTolerance);
    using CJ = ConfigurableJoint;
    // Content sees only the string "ConfigurableJoint"; the alias merely shortens the lines below.
    // The angular axes are not treated alike: X has separate low and high limits and a drive of
    // its own, while Y and Z have one limit each and share angularYZDrive. slerpDrive is a further
    // drive, and rotationDriveMode is registered beside them as an enum, so it can be written by
    // name.
    RegisterJoint<CJ>("ConfigurableJoint")
            .Property("xMotion", &CJ::XMotion, &CJ::SetXMotion)
            .Property("yMotion", &CJ::YMotion, &CJ::SetYMotion)
            .Property("zMotion", &CJ::ZMotion, &CJ::SetZMotion)
            .Property("angularXMotion", &CJ::AngularXMotion, &CJ::SetAngularXMotion)
            .Property("angularYMotion", &CJ::AngularYMotion, &CJ::SetAngularYMotion)
            .Property("angularZMotion", &CJ::AngularZMotion, &CJ::SetAngularZMotion)
            .Property("linearLimit", &CJ::LinearLimit, &CJ::SetLinearLimit)
            .Property("lowAngularXLimit", &CJ::LowAngularXLimit, &CJ::SetLowAngularXLimit)
            .Property("highAngularXLimit", &CJ::HighAngularXLimit, &CJ::SetHighAngularXLimit)
            .Property("angularYLimit", &CJ::AngularYLimit, &CJ::SetAngularYLimit)
            .Property("angularZLimit", &CJ::AngularZLimit, &CJ::SetAngularZLimit)
            .Property("xDrive", &CJ::XDrive, &CJ::SetXDrive)
            .Property("yDrive", &CJ::YDrive, &CJ::SetYDrive)
            .Property("zDrive", &CJ::ZDrive, &CJ::SetZDrive)
            .Property("angularXDrive", &CJ::AngularXDrive, &CJ::SetAngularXDrive)
            .Property("angularYZDrive", &CJ::AngularYZDrive, &CJ::SetAngularYZDrive)
            .Property("slerpDrive", &CJ::SlerpDrive, &CJ::SetSlerpDrive)
            .Property("rotationDriveMode", &CJ::GetRotationDriveMode, &CJ::SetRotationDriveMode)
            .Property("targetPosition", &CJ::TargetPosition, &CJ::SetTargetPosition)
            .Property("targetRotation", &CJ::TargetRotation, &CJ::SetTargetRotation)
            .Property("secondaryAxis", &CJ::SecondaryAxis, &CJ::SetSecondaryAxis);
}

}  // namespace engine
