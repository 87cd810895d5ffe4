#include "vr_framework/locomotion/LocomotionComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "vr_framework/locomotion/CalibratePlayerHeight.h"
#include "vr_framework/locomotion/HeadCollisionFade.h"
#include "vr_framework/locomotion/HeadCollisionMove.h"
#include "vr_framework/locomotion/PlayerRotation.h"
#include "vr_framework/locomotion/PlayerScaler.h"
#include "vr_framework/locomotion/ScreenFader.h"

namespace Voq {

void RegisterLocomotionComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::RegisterEnum<RotationMechanic>("RotationMechanic");

    ComponentRegistry::Register<PlayerRotation>("PlayerRotation");
    ComponentRegistry::Register<ScreenFader>("ScreenFader")
            .Method("DoFadeIn", &ScreenFader::DoFadeIn)
            .Method("DoFadeOut", &ScreenFader::DoFadeOut);
    ComponentRegistry::Register<HeadCollisionFade>("HeadCollisionFade");
    ComponentRegistry::Register<HeadCollisionMove>("HeadCollisionMove");
    ComponentRegistry::Register<CalibratePlayerHeight>("CalibratePlayerHeight")
            .Method("CalibrateHeight",
                    static_cast<void (CalibratePlayerHeight::*)()>(&CalibratePlayerHeight::CalibrateHeight))
            .Method("ResetPlayerHeight", &CalibratePlayerHeight::ResetPlayerHeight);
    ComponentRegistry::Register<PlayerScaler>("PlayerScaler");
}

}  // namespace Voq
