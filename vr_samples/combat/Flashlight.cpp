/*
 * Drives a light and a sliding switch from the trigger of the held object, using the switch's
 * start position as its rest pose.
 */
#include "vr_samples/combat/Flashlight.h"

#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace Voq::Samples {

void Flashlight::OnStarted() {
    if (engine::Transform* s = LightSwitch.Get()) switchLocalPosition = s->LocalPosition();
}

void Flashlight::OnTrigger(float triggerValue) {
    if (engine::Light* light = SpotLight.Get()) light->SetEnabled(triggerValue > 0.2f);
    // Scaling the stored x keeps calls from accumulating: a rest x of 0.02 gives 0.01 at half
    // pull.
    if (engine::Transform* s = LightSwitch.Get())
        s->SetLocalPosition(
                engine::Vector3(switchLocalPosition.x * triggerValue, switchLocalPosition.y, switchLocalPosition.z));
    GrabbableEvents::OnTrigger(triggerValue);
}

void Flashlight::OnTriggerUp() {
    if (engine::Light* light = SpotLight.Get()) light->SetEnabled(false);
    if (engine::Transform* s = LightSwitch.Get()) s->SetLocalPosition(switchLocalPosition);
    GrabbableEvents::OnTriggerUp();
}

}  // namespace Voq::Samples
