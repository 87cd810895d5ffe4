/*
 * Ties the locomotion component classes and enumerations to text names in the engine's
 * ComponentRegistry, and gives some components named methods as well. The names are plain strings
 * that the compiler does not compare with the C++ identifiers, so renaming a class or method
 * leaves its registered name as it was.
 */
#include "vr_framework/locomotion/LocomotionComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "vr_framework/locomotion/CalibratePlayerHeight.h"
#include "vr_framework/locomotion/CharacterConstraint.h"
#include "vr_framework/locomotion/CharacterYOffset.h"
#include "vr_framework/locomotion/Climbable.h"
#include "vr_framework/locomotion/HeadCollisionFade.h"
#include "vr_framework/locomotion/HeadCollisionMove.h"
#include "vr_framework/locomotion/InvalidTeleportArea.h"
#include "vr_framework/locomotion/LocomotionManager.h"
#include "vr_framework/locomotion/MovingPlatform.h"
#include "vr_framework/locomotion/PlayerClimbing.h"
#include "vr_framework/locomotion/PlayerGravity.h"
#include "vr_framework/locomotion/PlayerMovingPlatformSupport.h"
#include "vr_framework/locomotion/PlayerRotation.h"
#include "vr_framework/locomotion/PlayerScaler.h"
#include "vr_framework/locomotion/RotateWithHMD.h"
#include "vr_framework/locomotion/ScreenFader.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"
#include "vr_framework/locomotion/PlayerTeleport.h"
#include "vr_framework/locomotion/TeleportDestination.h"
#include "vr_framework/locomotion/TeleportPlayerOnEnter.h"

namespace Voq {

void RegisterLocomotionComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::RegisterEnum<RotationMechanic>("RotationMechanic");

    ComponentRegistry::Register<PlayerRotation>("PlayerRotation");
    // The Method calls chain onto the result of this Register call, so they belong to ScreenFader
    // alone; the semicolon ends its entry.
    ComponentRegistry::Register<ScreenFader>("ScreenFader")
            .Method("DoFadeIn", &ScreenFader::DoFadeIn)
            .Method("DoFadeOut", &ScreenFader::DoFadeOut);
    ComponentRegistry::Register<HeadCollisionFade>("HeadCollisionFade");
    ComponentRegistry::Register<HeadCollisionMove>("HeadCollisionMove");
    // The cast selects the CalibrateHeight overload that takes no arguments and returns nothing;
    // without it, a name with several overloads gives no single member pointer to pass.
    ComponentRegistry::Register<CalibratePlayerHeight>("CalibratePlayerHeight")
            .Method("CalibrateHeight",
                    static_cast<void (CalibratePlayerHeight::*)()>(&CalibratePlayerHeight::CalibrateHeight))
            .Method("ResetPlayerHeight", &CalibratePlayerHeight::ResetPlayerHeight);
    ComponentRegistry::Register<PlayerScaler>("PlayerScaler");

    // These four enumerations come from LocomotionEnums.h, where ENGINE_ENUM_NAMES repeats their
    // values; a value added to one of them belongs in that list too.
    ComponentRegistry::RegisterEnum<LocomotionType>("LocomotionType");
    ComponentRegistry::RegisterEnum<PlayerControllerType>("PlayerControllerType");
    ComponentRegistry::RegisterEnum<MovingPlatformMethod>("MovingPlatformMethod");
    ComponentRegistry::RegisterEnum<TeleportControls>("TeleportControls");
    // PlayerClimbing calls the same two methods, but only when gripping starts or ends, so a call
    // by name in mid-climb is not overridden until the grip ends.
    ComponentRegistry::Register<SmoothLocomotion>("SmoothLocomotion")
            .Method("EnableMovement", &SmoothLocomotion::EnableMovement)
            .Method("DisableMovement", &SmoothLocomotion::DisableMovement);
    // The two toggles differ in effect: LocomotionToggle may write the choice to the preferences,
    // while ToggleLocomotionType does not.
    ComponentRegistry::Register<LocomotionManager>("LocomotionManager")
            .Method("LocomotionToggle", &LocomotionManager::LocomotionToggle)
            .Method("ToggleLocomotionType", &LocomotionManager::ToggleLocomotionType);
    // LocomotionManager also calls the enable and disable methods on each change of locomotion
    // type, so its next change replaces what a call by name has set.
    ComponentRegistry::Register<PlayerTeleport>("PlayerTeleport")
            .Method("EnableTeleportation", &PlayerTeleport::EnableTeleportation)
            .Method("DisableTeleportation", &PlayerTeleport::DisableTeleportation)
            .Method("TryOrHideTeleport", &PlayerTeleport::TryOrHideTeleport);
    ComponentRegistry::Register<TeleportDestination>("TeleportDestination");
    ComponentRegistry::Register<TeleportPlayerOnEnter>("TeleportPlayerOnEnter");
    ComponentRegistry::Register<InvalidTeleportArea>("InvalidTeleportArea");
    ComponentRegistry::Register<Climbable>("Climbable");
    ComponentRegistry::Register<PlayerClimbing>("PlayerClimbing");
    // ToggleGravity takes the wanted state: PlayerClimbing passes false to switch gravity off and
    // true to switch it back on.
    ComponentRegistry::Register<PlayerGravity>("PlayerGravity").Method("ToggleGravity", &PlayerGravity::ToggleGravity);
    ComponentRegistry::Register<PlayerMovingPlatformSupport>("PlayerMovingPlatformSupport");
    ComponentRegistry::Register<MovingPlatform>("MovingPlatform");
    ComponentRegistry::Register<CharacterConstraint>("CharacterConstraint");
    ComponentRegistry::Register<CharacterYOffset>("CharacterYOffset");
    ComponentRegistry::Register<RotateWithHMD>("RotateWithHMD");
}

}  // namespace Voq
