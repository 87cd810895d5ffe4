#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/content/JsonMapper.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace Voq {

/// Pulses the hand's controller when the object becomes its candidate, is grabbed, or hits something while held.
class GrabbableHaptics : public GrabbableEvents {
public:
    bool HapticsOnValidPickup = true;
    bool HapticsOnValidRemotePickup = true;
    bool HapticsOnCollision = true;
    bool HapticsOnGrab = true;
    float VibrateFrequency = 0.3f;
    float VibrateAmplitude = 0.1f;
    float VibrateDuration = 0.1f;

    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    void OnGrab(Grabber* grabber) override;
    void OnRelease() override { currentGrabber.Reset(); }
    void OnBecomesClosestGrabbable(ControllerHand touchingHand) override;
    void OnBecomesClosestRemoteGrabbable(ControllerHand touchingHand) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    ENGINE_FIELDS(GrabbableHaptics, HapticsOnValidPickup, HapticsOnValidRemotePickup, HapticsOnCollision, HapticsOnGrab,
                  VibrateFrequency, VibrateAmplitude, VibrateDuration)

protected:
    void doHaptics(ControllerHand hand);
    engine::Ref<Grabber> currentGrabber;
};

/// Highlight hooks for subclasses; the base does nothing.
class GrabbableHighlight : public GrabbableEvents {
public:
    bool HighlightOnGrabbable = true;
    bool HighlightOnRemoteGrabbable = true;
    virtual void HighlightItem() {}
    virtual void UnhighlightItem() {}

    ENGINE_FIELDS(GrabbableHighlight, HighlightOnGrabbable, HighlightOnRemoteGrabbable)
};

/// Plays a sound at the object when it is grabbed.
class PlaySoundOnGrab : public GrabbableEvents {
public:
    std::shared_ptr<engine::AudioClip> SoundToPlay;
    void OnGrab(Grabber* grabber) override;
};

}  // namespace Voq
