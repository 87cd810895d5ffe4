#include "vr_framework/locomotion/LocomotionComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "vr_framework/locomotion/PlayerRotation.h"

namespace Voq {

void RegisterLocomotionComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::RegisterEnum<RotationMechanic>("RotationMechanic");

    ComponentRegistry::Register<PlayerRotation>("PlayerRotation");
}

}  // namespace Voq
