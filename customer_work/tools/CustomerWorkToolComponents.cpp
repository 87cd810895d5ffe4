/*
 * Ties the names that content uses to the C++ classes of the salon tools, one Register call per
 * class. Some calls go on to chain Method or Property, which ties further names to member
 * functions of that class. The last step hands over to the tattoo module, which registers its own
 * kinds, so one call here covers both groups. Nothing is created or stored in this code; it only
 * fills the registry, and it has to run before content that names these kinds is loaded.
 */
#include "customer_work/tools/CustomerWorkToolComponents.h"

#include "customer_work/feedback/BaseHapticComponent.h"
#include "customer_work/tools/ColorPicker.h"
#include "customer_work/tools/DisableRemoteGrab.h"
#include "customer_work/feedback/HapticConfigsSet.h"
#include "customer_work/tools/CharacterBodyTrigger.h"
#include "customer_work/tools/DistanceToolParticles.h"
#include "customer_work/tools/GrabbableColorBall.h"
#include "customer_work/tools/GrabbableOutfitBall.h"
#include "customer_work/tools/SkinColorBall.h"
#include "customer_work/tools/SkinColorBodyTrigger.h"
#include "customer_work/tools/SkinColorGun.h"
#include "customer_work/tools/SkinColorGunPreview.h"
#include "customer_work/tools/GrabStateChecker.h"
#include "customer_work/tools/PaintReadHairColor.h"
#include "customer_work/tools/PaintSphereDistanceHit.h"
#include "customer_work/tools/PaintSpraysController.h"
#include "customer_work/tools/PressTriggerAnimator.h"
#include "customer_work/tools/ReadableTexturesCache.h"
#include "customer_work/tools/Scissors.h"
#include "customer_work/tools/ScissorsBrush.h"
#include "customer_work/tools/ShakeDetector.h"
#include "customer_work/tools/SprayBottleEvents.h"
#include "customer_work/tools/SprayPaint.h"
#include "customer_work/tools/SpraySizeChange.h"
#include "customer_work/tools/SprayTrigger.h"
#include "customer_work/tools/SpraycanEvents.h"
#include "customer_work/tools/ToolHeadSwitch.h"
#include "customer_work/tools/Trimmer.h"
#include "customer_work/tools/TriggerHaptics.h"
#include "customer_work/tools/UniversalSpraycan.h"
#include "customer_work/tattoo/TattooComponents.h"
#include "engine/content/ComponentRegistry.h"

namespace Game {

// A new tool needs both its header above and a Register call here, because content finds a kind by
// its registered name and not by its C++ type.
void RegisterCustomerWorkToolComponents() {
    using engine::ComponentRegistry;
    // The quoted name is a key of its own. Renaming the class or a method in C++ leaves existing
    // content valid as long as the string stays the same, while changing the string breaks content
    // that uses it.
    ComponentRegistry::Register<ColorPicker>("ColorPicker")
            .Method("OnClick", &ColorPicker::OnClick)
            .Method("ChangeOutline", &ColorPicker::ChangeOutline);
    ComponentRegistry::Register<DisableRemoteGrab>("DisableRemoteGrab");
    // The base haptic kind is registered beside the continuous and single kinds, so each of the
    // three can be named directly.
    ComponentRegistry::Register<BaseHapticComponent>("BaseHapticComponent");
    ComponentRegistry::Register<ContinuousHapticComponent>("ContinuousHapticComponent");
    ComponentRegistry::Register<SingleHapticComponent>("SingleHapticComponent");
    // TeleportBack is the bare move: unlike TeleportItem it checks no permission flags and does
    // not destroy a tool whose teleportOnDrop is off.
    ComponentRegistry::Register<GrabStateChecker>("GrabStateChecker")
            .Method("TeleportBack", &GrabStateChecker::TeleportBack)
            .Method("ForceDrop", &GrabStateChecker::ForceDrop);
    ComponentRegistry::Register<PaintSphereDistanceHit>("PaintSphereDistanceHit");
    ComponentRegistry::Register<PaintReadHairColor>("PaintReadHairColor");
    ComponentRegistry::Register<ReadableTexturesCache>("ReadableTexturesCache");
    // Only Deactivate is bound by name. The colour and height setters are reached through the
    // listeners that the component adds when it starts.
    ComponentRegistry::Register<DistanceToolParticles>("DistanceToolParticles")
            .Method("Deactivate", &DistanceToolParticles::Deactivate);
    ComponentRegistry::Register<ScissorsBrush>("ScissorsBrush");
    ComponentRegistry::Register<Scissors>("Scissors");
    ComponentRegistry::Register<PressTriggerAnimator>("PressTriggerAnimator")
            .Method("ShowTriggerPressed", &PressTriggerAnimator::ShowTriggerPressed)
            .Method("ShowTriggerReleased", &PressTriggerAnimator::ShowTriggerReleased)
            .Method("Reset", &PressTriggerAnimator::Reset);
    ComponentRegistry::Register<ShakeDetector>("ShakeDetector");
    // Each property pairs a getter with a setter, so a value for "interval" goes through
    // SetInterval and is read back through Interval, not through a raw field.
    ComponentRegistry::Register<SprayPaint>("SprayPaint")
            .Property("interval", &SprayPaint::Interval, &SprayPaint::SetInterval)
            .Property("preview", &SprayPaint::Preview, &SprayPaint::SetPreview)
            .Property("connectHits", &SprayPaint::ConnectHits, &SprayPaint::SetConnectHits);
    ComponentRegistry::Register<PaintSpraysController>("PaintSpraysController");
    ComponentRegistry::Register<SpraySizeChange>("SpraySizeChange");
    ComponentRegistry::Register<SprayBottleEvents>("SprayBottleEvents");
    ComponentRegistry::Register<SpraycanEvents>("SpraycanEvents");
    ComponentRegistry::Register<UniversalSpraycan>("UniversalSpraycan")
            .Method("SwitchPreset", &UniversalSpraycan::SwitchPreset);
    ComponentRegistry::Register<SprayTrigger>("SprayTrigger");
    ComponentRegistry::Register<Trimmer>("Trimmer");
    ComponentRegistry::Register<ToolHeadSwitch>("ToolHeadSwitch");
    ComponentRegistry::Register<CharacterBodyTrigger>("CharacterBodyTrigger");
    ComponentRegistry::Register<GrabbableColorBall>("GrabbableColorBall");
    ComponentRegistry::Register<GrabbableOutfitBall>("GrabbableOutfitBall");
    // Register returns an object that takes further bindings, so the method is attached to the
    // kind just registered.
    ComponentRegistry::Register<SkinColorGun>("SkinColorGun").Method("SelectNextColor", &SkinColorGun::SelectNextColor);
    ComponentRegistry::Register<SkinColorGunPreview>("SkinColorGunPreview");
    ComponentRegistry::Register<SkinColorBodyTrigger>("SkinColorBodyTrigger");
    ComponentRegistry::Register<SkinColorBall>("SkinColorBall");
    ComponentRegistry::Register<TriggerHaptics>("TriggerHaptics")
            .Method("DoContinuousHaptic", &TriggerHaptics::DoContinuousHaptic)
            .Method("StopContinuousHaptic", &TriggerHaptics::StopContinuousHaptic)
            .Method("DoHapticFeedback", &TriggerHaptics::DoHapticFeedback);
    // The tattoo tools.
    RegisterCustomerWorkTattooComponents();
}

}  // namespace Game
