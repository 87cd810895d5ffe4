/*
 * Turns grab events into feedback: controller pulses on the hand concerned, and a sound at the
 * object. The grabber stored on grab and reset on release tells the collision handler which hand
 * to pulse.
 */
#include "vr_framework/grab/GrabbableHaptics.h"

#include "engine/core/Transform.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/VRUtils.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

// Does nothing when no input bridge was cached at creation.
void GrabbableHaptics::doHaptics(ControllerHand hand) {
    if (InputBridge* bridge = input.Get())
        bridge->VibrateController(VibrateFrequency, VibrateAmplitude, VibrateDuration, hand);
}

void GrabbableHaptics::OnGrab(Grabber* grabber) {
    currentGrabber = grabber;
    if (HapticsOnGrab && grabber) doHaptics(grabber->HandSide);
}

void GrabbableHaptics::OnBecomesClosestGrabbable(ControllerHand touchingHand) {
    if (HapticsOnValidPickup) doHaptics(touchingHand);
}

void GrabbableHaptics::OnBecomesClosestRemoteGrabbable(ControllerHand touchingHand) {
    if (HapticsOnValidRemotePickup) doHaptics(touchingHand);
}

void GrabbableHaptics::OnCollisionEnter(const engine::Collision&) {
    Grabber* g = currentGrabber.Get();
    InputBridge* bridge = input.Get();
    Grabbable* item = grab.Get();
    // Contacts count only while the item is held; this pulse uses fixed values, not the Vibrate
    // fields.
    if (HapticsOnCollision && g && bridge && item && item->BeingHeld)
        bridge->VibrateController(0.1f, 0.1f, 0.1f, g->HandSide);
}

void PlaySoundOnGrab::OnGrab(Grabber* grabber) {
    // The clip is optional; the base call below still records the grabber without one.
    if (SoundToPlay) VRUtils::Instance()->PlaySpatialClipAt(SoundToPlay, GetTransform()->Position(), 1.0f, 1.0f, 0.0f);
    GrabbableEvents::OnGrab(grabber);
}

}  // namespace Voq
