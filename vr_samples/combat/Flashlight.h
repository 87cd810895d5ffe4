#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class Light;
class Transform;
}  // namespace engine

namespace Voq::Samples {

/// A held flashlight: the spot light is on while the trigger is past 0.2, and the switch moves with the trigger.
class Flashlight : public GrabbableEvents {
public:
    engine::Ref<engine::Light> SpotLight;
    engine::Ref<engine::Transform> LightSwitch;

    void OnStarted() override;
    void OnTrigger(float triggerValue) override;
    void OnTriggerUp() override;

    ENGINE_FIELDS(Flashlight, SpotLight, LightSwitch)

private:
    engine::Vector3 switchLocalPosition;
};

}  // namespace Voq::Samples
