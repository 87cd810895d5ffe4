/*
 * Enters the framework's components and enums in the engine's ComponentRegistry, each under a text
 * name, so that they can be found by string. A few components also expose methods by name. One
 * function does it all: it registers the shared enums, calls the group functions for locomotion,
 * hands, doors and UI, and then adds the remaining types itself.
 */
#include "vr_framework/VrFrameworkComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "vr_framework/grab/GrabAction.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/GrabbableBezierLine.h"
#include "vr_framework/grab/RingHelper.h"
#include "vr_framework/grab/GrabPointTrigger.h"
#include "vr_framework/grab/GrabbableHaptics.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableChild.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/RemoteGrabber.h"
#include "vr_framework/grab/ReturnToSnapZone.h"
#include "vr_framework/grab/SnapZone.h"
#include "vr_framework/grab/VRUtils.h"
#include "vr_framework/grab/VelocityTracker.h"
#include "vr_framework/hands/HandComponents.h"
#include "vr_framework/hands/HandPoseBlender.h"
#include "vr_framework/hands/HandPoseMarkers.h"
#include "vr_framework/hands/HandPoser.h"
#include "vr_framework/hands/SavePoseBinding.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/input/ControllerModelSelector.h"
#include "vr_framework/input/ControllerOffsetHelper.h"
#include "vr_framework/input/ToggleActiveOnInputAction.h"
#include "vr_framework/input/TrackedDevice.h"
#include "vr_framework/input/XRTrackedPoseDriver.h"
#include "vr_framework/locomotion/LocomotionComponents.h"
#include "vr_framework/ui/DoorComponents.h"
#include "vr_framework/locomotion/VoqPlayerController.h"
#include "vr_framework/ui/VrUiComponents.h"

namespace Voq {

// Has to run before anything looks up one of these names. The strings are the lookup keys and are
// independent of the C++ identifiers: renaming a class leaves its key as it was, while changing a
// string breaks whatever refers to the old one.
void RegisterVrFrameworkComponents() {
    using engine::ComponentRegistry;
    // These enums are in the registry before any component is registered, either by the group
    // functions or below. Only the type and its name are given here, not the enumerators.
    ComponentRegistry::RegisterEnum<ControllerHand>("ControllerHand");
    ComponentRegistry::RegisterEnum<ControllerBinding>("ControllerBinding");
    ComponentRegistry::RegisterEnum<GrabbedControllerBinding>("GrabbedControllerBinding");
    ComponentRegistry::RegisterEnum<XRInputSource>("XRInputSource");
    ComponentRegistry::RegisterEnum<GrabButton>("GrabButton");
    ComponentRegistry::RegisterEnum<HoldType>("HoldType");
    ComponentRegistry::RegisterEnum<GrabPhysics>("GrabPhysics");
    ComponentRegistry::RegisterEnum<GrabType>("GrabType");
    ComponentRegistry::RegisterEnum<RemoteGrabMovement>("RemoteGrabMovement");
    ComponentRegistry::RegisterEnum<OtherGrabBehavior>("OtherGrabBehavior");
    ComponentRegistry::RegisterEnum<HandPoseType>("HandPoseType");
    ComponentRegistry::RegisterEnum<HandPoseId>("HandPoseId");
    // Each group function registers its own set of types. The split does not follow the folders
    // strictly: HandPoser and VoqPlayerController come from the hands and locomotion folders but
    // are registered below, so look in both places before adding a type.
    RegisterLocomotionComponents();
    RegisterHandComponents();
    RegisterDoorComponents();
    RegisterVrUiComponents();

    ComponentRegistry::Register<InputBridge>("InputBridge");
    // Registered just ahead of TrackedDevice, unlike the shared enums at the top; the two enums
    // before XRTrackedPoseDriver follow the same pattern.
    ComponentRegistry::RegisterEnum<TrackableDevice>("TrackableDevice");
    ComponentRegistry::Register<TrackedDevice>("TrackedDevice");
    ComponentRegistry::RegisterEnum<TrackableXRDevice>("TrackableXRDevice");
    ComponentRegistry::RegisterEnum<ControllerHandedness>("ControllerHandedness");
    ComponentRegistry::Register<XRTrackedPoseDriver>("XRTrackedPoseDriver");
    ComponentRegistry::Register<ControllerOffsetHelper>("ControllerOffsetHelper");
    ComponentRegistry::Register<ControllerModelSelector>("ControllerModelSelector");
    ComponentRegistry::Register<ToggleActiveOnInputAction>("ToggleActiveOnInputAction");
    ComponentRegistry::Register<Grabbable>("Grabbable");
    // Method adds a named entry to the component just registered. The member pointer is checked by
    // the compiler, but the string is not, so the two must be kept in step by hand.
    ComponentRegistry::Register<Grabber>("Grabber").Method("TryRelease", &Grabber::TryRelease);
    ComponentRegistry::Register<GrabPoint>("GrabPoint");
    ComponentRegistry::Register<GrabAction>("GrabAction");
    // No include is named after this class, nor after GrabberArea, IgnoreColliders or
    // SnapZoneScale, among others. They arrive through headers with other names, so an include
    // that seems idle may still be needed here.
    ComponentRegistry::Register<AutoGrabGrabbable>("AutoGrabGrabbable");
    ComponentRegistry::Register<GrabbableHaptics>("GrabbableHaptics");
    ComponentRegistry::Register<GrabbableHighlight>("GrabbableHighlight");
    ComponentRegistry::Register<PlaySoundOnGrab>("PlaySoundOnGrab");
    ComponentRegistry::Register<GrabPointTrigger>("GrabPointTrigger");
    ComponentRegistry::Register<GrabberArea>("GrabberArea");
    ComponentRegistry::Register<GrabbableBezierLine>("GrabbableBezierLine");
    ComponentRegistry::Register<PexaGrabpointUpdater>("PexaGrabpointUpdater");
    // The general helper and the two special ones below have separate keys; registering one does
    // not cover the others.
    ComponentRegistry::Register<RingHelper>("RingHelper");
    ComponentRegistry::Register<GrabbableRingHelper>("GrabbableRingHelper");
    ComponentRegistry::Register<SnapZoneRingHelper>("SnapZoneRingHelper");
    ComponentRegistry::Register<IgnoreColliders>("IgnoreColliders");
    // The key carries the Impl suffix like the class, although the header is called
    // GrabbablesInTrigger.
    ComponentRegistry::Register<GrabbablesInTriggerImpl>("GrabbablesInTriggerImpl");
    ComponentRegistry::Register<GrabbableChild>("GrabbableChild");
    // Both halves of the trigger press are exposed, so a caller by name can react to the press and
    // to the release.
    ComponentRegistry::Register<GrabbableSceneEvents>("GrabbableSceneEvents")
            .Method("OnTriggerDown", &GrabbableSceneEvents::OnTriggerDown)
            .Method("OnTriggerUp", &GrabbableSceneEvents::OnTriggerUp);
    ComponentRegistry::Register<SnapZone>("SnapZone").Method("ReleaseAll", &SnapZone::ReleaseAll);
    ComponentRegistry::Register<SnapZoneOffset>("SnapZoneOffset");
    ComponentRegistry::Register<RemoteGrabber>("RemoteGrabber");
    ComponentRegistry::Register<ReturnToSnapZone>("ReturnToSnapZone");
    ComponentRegistry::Register<SnapZoneScale>("SnapZoneScale");
    ComponentRegistry::Register<VelocityTracker>("VelocityTracker");
    ComponentRegistry::Register<VRUtils>("VRUtils");
    ComponentRegistry::Register<VoqPlayerController>("VoqPlayerController");

    // OnPoseChanged is the one method exposed among the hand types listed here; the types after it
    // are registered by name alone.
    ComponentRegistry::Register<HandPoser>("HandPoser").Method("OnPoseChanged", &HandPoser::OnPoseChanged);
    ComponentRegistry::Register<HandPoseBlender>("HandPoseBlender");
    ComponentRegistry::Register<BoneMapping>("BoneMapping");
    ComponentRegistry::Register<PoseableObject>("PoseableObject");
    ComponentRegistry::Register<SavePoseBinding>("SavePoseBinding");
    ComponentRegistry::Register<FingerTipCollider>("FingerTipCollider");
    ComponentRegistry::Register<EditorHandle>("EditorHandle");
    ComponentRegistry::Register<SkeletonVisualizer>("SkeletonVisualizer");
    ComponentRegistry::Register<HandPoseDefinitions>("HandPoseDefinitions");
}

}  // namespace Voq
