/*
 * Fills the engine's component registry with the types that make up the headset rig, so that
 * content can name them by string. Each component is registered under its own class name, and some
 * entries also expose methods by name. The single function here has to run before content or tests
 * rely on these names, as the test fixtures do in their constructors. The strings are the link to
 * content: renaming a class in C++ is harmless while its string stays the same, but changing a
 * string breaks whatever refers to it.
 */
#include "customer_work/rig/RigComponents.h"

#include "customer_work/rig/AdvancedPlayerTeleport.h"
#include "customer_work/rig/Finger.h"
#include "customer_work/rig/GrabPointGhostHand.h"
#include "customer_work/rig/GrabbersGripOverride.h"
#include "customer_work/rig/Hand.h"
#include "customer_work/rig/HandCollider.h"
#include "customer_work/rig/HandInteractionPainter.h"
#include "customer_work/rig/HandInteractionPaintersController.h"
#include "customer_work/rig/HandPoseZone.h"
#include "customer_work/rig/HandMimicBehavior.h"
#include "customer_work/rig/HandSpringBonesController.h"
#include "customer_work/rig/HeadsetMountFader.h"
#include "customer_work/rig/HeadsetSessionFlow.h"
#include "engine/ui/Text.h"
#include "customer_work/rig/NoHeadsetPopup.h"
#include "customer_work/rig/Player.h"
#include "customer_work/rig/PlayerTeleportDestination.h"
#include "customer_work/rig/PlayerTeleportation.h"
#include "customer_work/rig/SpringBones.h"
#include "customer_work/rig/SpringBonesController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/RemoteGrabber.h"
#include "vr_framework/hands/HandPose.h"
#include "vr_framework/hands/HandPoser.h"

namespace Game {

void RegisterCustomerWorkRigComponents() {
    using engine::ComponentRegistry;
    // The enum is nested in Finger, and its registered name keeps the outer type as a prefix,
    // written with a dot instead of the C++ colons.
    ComponentRegistry::RegisterEnum<Finger::Type>("Finger.Type");
    ComponentRegistry::Register<LeftHand>("LeftHand");
    ComponentRegistry::Register<RightHand>("RightHand");
    ComponentRegistry::Register<HandCollider>("HandCollider");
    ComponentRegistry::Register<HandPoseZone>("HandPoseZone");
    ComponentRegistry::Register<HandInteractionPainter>("HandInteractionPainter");
    ComponentRegistry::Register<HandInteractionPaintersController>("HandInteractionPaintersController");
    ComponentRegistry::Register<Finger>("Finger");
    ComponentRegistry::Register<FingerEnd>("FingerEnd");
    // The cast selects the UpdateGripValues that takes no arguments; the plain address of an
    // overloaded method would not tell the compiler which one is meant.
    ComponentRegistry::Register<GrabbersGripOverride>("GrabbersGripOverride")
            .Method("UpdateGripValues",
                    static_cast<void (GrabbersGripOverride::*)()>(&GrabbersGripOverride::UpdateGripValues));
    ComponentRegistry::Register<HandMimicBehavior>("HandMimicBehavior");
    ComponentRegistry::Register<GrabPointGhostHand>("GrabPointGhostHand");
    ComponentRegistry::Register<HeadsetMountFader>("HeadsetMountFader")
            .Method("OnHMDMounted", &HeadsetMountFader::OnHMDMounted);
    ComponentRegistry::Register<NoHeadsetPopup>("NoHeadsetPopup")
            .Method("Show", &NoHeadsetPopup::Show)
            .Method("Hide", &NoHeadsetPopup::Hide)
            .Method("OnHeadsetConnectionChanged", &NoHeadsetPopup::OnHeadsetConnectionChanged);
    // Only these three methods, none of which takes an argument, are exposed by name; TeleportTo
    // needs a destination and is reached from C++ alone.
    ComponentRegistry::Register<Player>("Player")
            .Method("RecenterScene", &Player::RecenterScene)
            .Method("CancelRecenter", &Player::CancelRecenter)
            .Method("ChangeHandColor", &Player::ChangeHandColor);
    ComponentRegistry::Register<AdvancedPlayerTeleport>("AdvancedPlayerTeleport");
    // The class adds nothing to the framework's destination, yet it needs its own entry because
    // references such as those in PlayerTeleportation are typed to it.
    ComponentRegistry::Register<PlayerTeleportDestination>("PlayerTeleportDestination");
    ComponentRegistry::Register<HeadsetSessionFlow>("HeadsetSessionFlow");
    ComponentRegistry::Register<PlayerTeleportation>("PlayerTeleportation");
    // The three concrete feeders are registered separately, as each collects a different set of
    // colliders; the base class they build on has no entry here.
    ComponentRegistry::Register<SpringBonesController>("SpringBonesController");
    ComponentRegistry::Register<StandingCharacterSpringBonesController>("StandingCharacterSpringBonesController");
    ComponentRegistry::Register<HandSpringBonesController>("HandSpringBonesController");
}

}  // namespace Game
