/*
 * Fills the component registry with the sample types, each under a string name, and attaches the
 * methods that can be called by name. Register returns an entry, and Method chains onto it to pair
 * a name with a member function pointer. A method left out of its type's chain gets no name here,
 * so making another one callable means adding it in this function. The strings have no link to the
 * C++ names, so renaming a class or method does not rename its entry.
 */
#include "vr_samples/VrSamplesComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_samples/combat/Arrow.h"
#include "vr_samples/combat/ArrowGrabArea.h"
#include "vr_samples/combat/Bow.h"
#include "vr_samples/combat/BowArm.h"
#include "vr_samples/combat/Flashlight.h"
#include "vr_samples/combat/GrappleShot.h"
#include "vr_samples/combat/HandJet.h"
#include "vr_samples/combat/LaserSword.h"
#include "vr_samples/combat/Marker.h"
#include "vr_samples/combat/PunctureCollider.h"
#include "vr_samples/utilities/CustomCenterOfMass.h"
#include "vr_samples/utilities/DestroyIfPlayMode.h"
#include "vr_samples/utilities/DestroyObjectWithDelay.h"
#include "vr_samples/utilities/FollowRigidbody.h"
#include "vr_samples/utilities/FollowTransform.h"
#include "vr_samples/utilities/LookAtTransform.h"
#include "vr_samples/utilities/RotateTowards.h"
#include "vr_samples/utilities/ScaleBetweenPoints.h"
#include "vr_samples/utilities/ScaleMaterialHelper.h"
#include "vr_samples/utilities/StaticBatch.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialResources.h"
#include "engine/audio/AudioSource.h"
#include "vr_framework/locomotion/Climbable.h"
#include "vr_samples/combat/AmmoDispenser.h"
#include "vr_samples/combat/AmmoDisplay.h"
#include "vr_samples/combat/Bullet.h"
#include "vr_samples/combat/BulletHole.h"
#include "vr_samples/combat/BulletInsert.h"
#include "vr_samples/combat/DamageCollider.h"
#include "vr_samples/combat/Damageable.h"
#include "vr_samples/combat/DetachableLimb.h"
#include "vr_samples/combat/Explosive.h"
#include "vr_samples/combat/MagazineSlide.h"
#include "vr_samples/combat/Projectile.h"
#include "vr_samples/combat/ProjectileLauncher.h"
#include "vr_samples/combat/RagdollHelper.h"
#include "vr_samples/combat/RaycastWeapon.h"
#include "vr_samples/combat/WeaponSlide.h"
#include "vr_samples/utilities/SceneLoader.h"
#include "vr_samples/utilities/TimeController.h"
#include "vr_samples/utilities/VREmulator.h"
#include "vr_samples/utilities/DemoCube.h"
#include "vr_samples/utilities/DemoScript.h"
#include "vr_samples/utilities/FPSText.h"
#include "vr_samples/utilities/CharacterIK.h"
#include "vr_samples/utilities/IKDummy.h"
#include "vr_samples/utilities/LiquidWobble.h"
#include "vr_samples/vehicles/JoystickControl.h"
#include "vr_samples/vehicles/JoystickVehicleControl.h"
#include "vr_samples/vehicles/MoveToWaypoint.h"
#include "vr_samples/vehicles/SteeringWheel.h"
#include "vr_samples/vehicles/VehicleController.h"
#include "vr_samples/vehicles/Waypoint.h"
#include "vr_samples/vehicles/Zipline.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"

namespace Voq::Samples {

// Returns nothing and keeps no state of its own: its whole effect is on the registry, which it
// reaches through static calls.
void RegisterVrSamplesComponents() {
    using engine::ComponentRegistry;
    using VC = VehicleController;
    // Each setter takes a value (a wheel's) or a stick's vector; a call by name picks the one its argument fits.
    using V2 = engine::Vector2;
    // The address of an overloaded setter is ambiguous by itself, so each static_cast picks the
    // float or the Vector2 version, and both go under one name. CrankEngine is passed without a
    // cast. A further overload of a setter would need its own cast and its own Method line.
    ComponentRegistry::Register<VehicleController>("VehicleController")
            .Method("CrankEngine", &VC::CrankEngine)
            .Method("SetSteeringAngle", static_cast<void (VC::*)(float)>(&VC::SetSteeringAngle))
            .Method("SetSteeringAngle", static_cast<void (VC::*)(V2)>(&VC::SetSteeringAngle))
            .Method("SetSteeringAngleInverted", static_cast<void (VC::*)(float)>(&VC::SetSteeringAngleInverted))
            .Method("SetSteeringAngleInverted", static_cast<void (VC::*)(V2)>(&VC::SetSteeringAngleInverted))
            .Method("SetMotorTorqueInput", static_cast<void (VC::*)(float)>(&VC::SetMotorTorqueInput))
            .Method("SetMotorTorqueInput", static_cast<void (VC::*)(V2)>(&VC::SetMotorTorqueInput))
            .Method("SetMotorTorqueInputInverted", static_cast<void (VC::*)(float)>(&VC::SetMotorTorqueInputInverted))
            .Method("SetMotorTorqueInputInverted", static_cast<void (VC::*)(V2)>(&VC::SetMotorTorqueInputInverted));
    // Registered without methods, so this entry offers nothing to call by name. The same holds for
    // the other entries that have no Method chain.
    ComponentRegistry::Register<SteeringWheel>("SteeringWheel");
    ComponentRegistry::Register<JoystickControl>("JoystickControl");
    ComponentRegistry::Register<JoystickVehicleControl>("JoystickVehicleControl");
    ComponentRegistry::Register<Zipline>("Zipline");
    ComponentRegistry::Register<Waypoint>("Waypoint");
    // This method name starts with a lower-case letter, unlike the others in this function.
    // Callers have to spell it the same way.
    ComponentRegistry::Register<MoveToWaypoint>("MoveToWaypoint")
            .Method("resetDelayStatus", &MoveToWaypoint::resetDelayStatus);
    ComponentRegistry::Register<DemoScript>("DemoScript")
            .Method("UpdateSliderText", &DemoScript::UpdateSliderText)
            .Method("ResetGrabbables", &DemoScript::ResetGrabbables)
            .Method("GrabAmmo", &DemoScript::GrabAmmo)
            .Method("ShootLauncher", &DemoScript::ShootLauncher);
    // The parameter lists are not written out here, because the type of each member pointer
    // carries them. Changing one of these signatures therefore changes what a call by name has to
    // pass.
    ComponentRegistry::Register<DemoCube>("DemoCube")
            .Method("SetActive", &DemoCube::SetActive)
            .Method("SetInactive", &DemoCube::SetInactive)
            .Method("SetHovering", &DemoCube::SetHovering)
            .Method("ResetHovering", &DemoCube::ResetHovering);
    ComponentRegistry::Register<FPSText>("FPSText");
    ComponentRegistry::Register<LiquidWobble>("LiquidWobble");
    ComponentRegistry::Register<CharacterIK>("CharacterIK");
    ComponentRegistry::Register<IKDummy>("IKDummy");
    ComponentRegistry::Register<Damageable>("Damageable").Method("DestroyThis", &Damageable::DestroyThis);
    ComponentRegistry::Register<DamageCollider>("DamageCollider");
    ComponentRegistry::Register<BulletHole>("BulletHole");
    // The plain address works while DoExplosion has a single version. If the class gained an
    // overload, this line would need a static_cast like those of the VehicleController setters.
    ComponentRegistry::Register<Explosive>("Explosive").Method("DoExplosion", &Explosive::DoExplosion);
    ComponentRegistry::Register<DetachableLimb>("DetachableLimb")
            .Method("DoDismemberment", &DetachableLimb::DoDismemberment)
            .Method("ReverseDismemberment", &DetachableLimb::ReverseDismemberment);
    ComponentRegistry::Register<RagdollHelper>("RagdollHelper");
    // An enum is not a component, so it goes through its own call with just the type and a name.
    // The enumerators are not listed here.
    ComponentRegistry::RegisterEnum<FiringType>("FiringType");
    ComponentRegistry::RegisterEnum<ReloadType>("ReloadType");
    ComponentRegistry::Register<RaycastWeapon>("RaycastWeapon")
            .Method("Shoot", &RaycastWeapon::Shoot)
            .Method("EjectMagazine", &RaycastWeapon::EjectMagazine)
            .Method("UnlockSlide", &RaycastWeapon::UnlockSlide)
            .Method("Reload", &RaycastWeapon::Reload);
    ComponentRegistry::Register<Bullet>("Bullet");
    ComponentRegistry::Register<AmmoDisplay>("AmmoDisplay");
    ComponentRegistry::Register<WeaponSlide>("WeaponSlide");
    // RaycastWeapon also has an EjectMagazine, just as DemoScript and AmmoDispenser both have a
    // GrabAmmo. Each name is attached to its own type's entry, so equal names lead to different
    // functions.
    ComponentRegistry::Register<MagazineSlide>("MagazineSlide").Method("EjectMagazine", &MagazineSlide::EjectMagazine);
    ComponentRegistry::Register<BulletInsert>("BulletInsert");
    ComponentRegistry::Register<AmmoDispenser>("AmmoDispenser")
            .Method("GrabAmmo", &AmmoDispenser::GrabAmmo)
            .Method("AddAmmo", &AmmoDispenser::AddAmmo);
    ComponentRegistry::Register<Projectile>("Projectile");
    // The name and the function differ here: a call to "ShootProjectile" runs
    // ProjectileLauncher::Shoot. In the other Method lines the two match, so the string must not
    // be changed to fit the function without also changing its callers.
    ComponentRegistry::Register<ProjectileLauncher>("ProjectileLauncher")
            .Method("ShootProjectile", &ProjectileLauncher::Shoot)
            .Method("SetForce", &ProjectileLauncher::SetForce);
    // Of this type and the three after it, only Bow gets a method that can be called by name.
    ComponentRegistry::Register<Bow>("Bow").Method("ReleaseArrow", &Bow::ReleaseArrow);
    ComponentRegistry::Register<BowArm>("BowArm");
    ComponentRegistry::Register<Arrow>("Arrow");
    ComponentRegistry::Register<ArrowGrabArea>("ArrowGrabArea");
    // The compiler checks the member pointer but not the string. Renaming ReleasePuncture in the
    // class stops this line from compiling, while a misspelt string compiles and shows only when
    // the name is looked up.
    ComponentRegistry::Register<PunctureCollider>("PunctureCollider")
            .Method("ReleasePuncture", &PunctureCollider::ReleasePuncture);
    ComponentRegistry::Register<GrappleShot>("GrappleShot");
    ComponentRegistry::Register<HandJet>("HandJet");
    ComponentRegistry::Register<LaserSword>("LaserSword");
    ComponentRegistry::Register<Marker>("Marker");
    ComponentRegistry::Register<Flashlight>("Flashlight");
    // From here to StaticBatch the entries consist of a type and its name alone. The type has to
    // be declared before this point, which is why its header is among the includes.
    ComponentRegistry::Register<FollowTransform>("FollowTransform");
    ComponentRegistry::Register<FollowRigidbody>("FollowRigidbody");
    ComponentRegistry::Register<LookAtTransform>("LookAtTransform");
    ComponentRegistry::Register<RotateTowards>("RotateTowards");
    ComponentRegistry::Register<ScaleBetweenPoints>("ScaleBetweenPoints");
    ComponentRegistry::Register<CustomCenterOfMass>("CustomCenterOfMass");
    ComponentRegistry::Register<DestroyObjectWithDelay>("DestroyObjectWithDelay");
    ComponentRegistry::Register<DestroyIfPlayMode>("DestroyIfPlayMode");
    ComponentRegistry::Register<ScaleMaterialHelper>("ScaleMaterialHelper");
    ComponentRegistry::Register<StaticBatch>("StaticBatch");
    ComponentRegistry::Register<TimeController>("TimeController")
            .Method("SlowTime", &TimeController::SlowTime)
            .Method("ResumeTime", &TimeController::ResumeTime);
    ComponentRegistry::Register<SceneLoader>("SceneLoader").Method("LoadScene", &SceneLoader::LoadScene);
    // A new component follows the same steps as this one: include its header, register the class
    // under a name, then chain one Method for each function that is to be called by name.
    ComponentRegistry::Register<VREmulator>("VREmulator")
            .Method("ResetHands", &VREmulator::ResetHands)
            .Method("ResetAll", &VREmulator::ResetAll);
}

}  // namespace Voq::Samples
