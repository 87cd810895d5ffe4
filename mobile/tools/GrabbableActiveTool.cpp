/*
 * Drives the tool's scene events and haptics from the phone's on and off calls, after the base
 * class has switched the ghost look.
 */
#include "mobile/tools/GrabbableActiveTool.h"

#include "customer_work/feedback/BaseHapticComponent.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game::Mobile {

// The fallback component is looked up on each call and not stored, so a later change of the field
// takes effect at once.
Voq::GrabbableSceneEvents* GrabbableActiveTool::GrabbableEvents() const {
    if (Voq::GrabbableSceneEvents* e = grabbableEvents.Get()) return e;
    return GetComponent<Voq::GrabbableSceneEvents>();
}

void GrabbableActiveTool::OnTurnOn() {
    MobileActiveTool::OnTurnOn();
    Voq::GrabbableSceneEvents* events = GrabbableEvents();
    if (events) {
        if (continuousActivations) events->OnTriggerUp();
        events->OnTriggerDown();
    }
    if (useHaptic)
        if (BaseHapticComponent* haptic = workHaptic.Get()) haptic->Play();
}

void GrabbableActiveTool::OnTurnOff() {
    MobileActiveTool::OnTurnOff();
    if (Voq::GrabbableSceneEvents* events = GrabbableEvents()) events->OnTriggerUp();
    // The same flag guards Play and Stop, so it should not change while the tool works.
    if (useHaptic)
        if (BaseHapticComponent* haptic = workHaptic.Get()) haptic->Stop();
}

}  // namespace Game::Mobile
