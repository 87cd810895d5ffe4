#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/routine/Coroutine.h"
#include "vr_framework/grab/GrabbableHaptics.h"

namespace Game {

/// The pulses and the buzz of the working tools (sprays, trimmer, tattoo machine). Its grab hook only remembers the
/// hand: the framework's grab and collision pulses stay off for the item. Before the first grab (always so on the
/// phone) there is no hand, and nothing is sent.
class CustomHaptics : public Voq::GrabbableHaptics {
public:
    float continuousHapticPeriod = 0.2f;

    /// One pulse of VibrateFrequency, VibrateAmplitude and VibrateDuration to the last grabbing hand.
    void DoHaptics();
    /// Starts the buzz: a pulse every continuousHapticPeriod seconds until stopped or released.
    void DoContinuousHaptic();
    void StopContinuousHaptic();
    bool IsBuzzing() const { return _doHaptics; }
    Voq::Grabber* CurrentGrabber() const { return _currGrabber.Get(); }

    void OnStarted() override;
    void OnDestroyed() override;
    void OnGrab(Voq::Grabber* grabber) override;

    ENGINE_FIELDS_WITH_BASE(CustomHaptics, Voq::GrabbableHaptics, continuousHapticPeriod)

private:
    engine::Routine Buzz();

    engine::Ref<Voq::Grabber> _currGrabber;
    bool _doHaptics = false;
    engine::Coroutine _hapticsRoutine;
    engine::SubscriptionId _releaseListener = 0;
    engine::Ref<engine::Component> _releaseSource;
};

}  // namespace Game
