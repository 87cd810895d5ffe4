#pragma once

#include <unordered_map>

#include "customer_work/feedback/RandomAudioPlayer.h"
#include "customer_work/feedback/VisibilityState.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace Voq {
class Grabbable;
class Grabber;
}  // namespace Voq

namespace Game {

class GrabbableFeedback;

/// Strength of one controller pulse.
struct HapticsParams {
    float frequency = 0.0f;
    float amplitude = 0.0f;
    float duration = 0.0f;

    ENGINE_FIELDS(HapticsParams, frequency, amplitude, duration)
};

/// The relay a GrabbableFeedback adds to its grabbable's object: the grab framework raises its hooks, and it turns
/// them into events carrying the grabber.
class GrabbableHook : public Voq::GrabbableEvents {
public:
    engine::Event<Voq::Grabber*> onGrab;
    engine::Event<Voq::Grabber*> onRelease;
    engine::Event<Voq::Grabber*> onBecomesClosestGrabbable;
    engine::Event<Voq::Grabber*> onBecomesClosestRemoteGrabbable;

    /// The grabber holding the item, or null.
    Voq::Grabber* CurrentGrabber() const { return _currentGrabber.Get(); }

    void OnCreated() override { GrabbableEvents::OnCreated(); }
    void OnStarted() override;
    void OnGrab(Voq::Grabber* grabber) override;
    void OnRelease() override;
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    void OnBecomesClosestGrabbable(Voq::Grabber* grabber) override;
    void OnBecomesClosestRemoteGrabbable(Voq::Grabber* grabber) override;

private:
    engine::Ref<Voq::Grabber> _currentGrabber;
};

/// Hover and grab feedback (a sound on the hand's audio source and a pulse) for any grabbable above it, and a
/// continuous buzz while the item works. It adds its relay to the grabbable's object and removes it when destroyed.
class GrabbableFeedback : public engine::MonoBehaviour {
public:
    engine::Ref<VisibilityState> visibilityState;  ///< needed when hover events are on
    bool enableHoverEvents = true;
    engine::Ref<RandomAudioPlayer> audioHover;
    HapticsParams hapticsHover;
    bool enableGrabEvents = true;
    engine::Ref<RandomAudioPlayer> audioGrab;
    HapticsParams hapticsGrab;

    void PlayFeedbackOnHover(Voq::Grabber* grabber);
    void PlayFeedbackOnGrab(Voq::Grabber* grabber);
    void TryPlayFeedbackOnHover();
    void TryPlayFeedbackOnGrab();
    void PlayHaptic(Voq::Grabber* grabber, const HapticsParams& params);
    void PlayHaptic(Voq::Grabber* grabber, float frequency, float amplitude, float duration);
    void TryPlayHaptic(float frequency, float amplitude, float duration);
    /// Stops a running buzz, then (with an input bridge) pulses the grabber's hand every 0.1 s until stopped.
    void StartContinuousHaptic(Voq::Grabber* grabber, float frequency, float amplitude);
    void TryStartContinuousHaptic(float frequency, float amplitude);
    void StopContinuousHaptic();
    bool IsBuzzing() const { return _buzzing; }
    GrabbableHook* Hook() const { return _grabbableHook.Get(); }

    /// Finds the grabbable (throws without one) and adds the relay.
    void OnCreated() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(GrabbableFeedback, visibilityState, enableHoverEvents, audioHover, hapticsHover, enableGrabEvents,
                  audioGrab, hapticsGrab)

private:
    engine::AudioSource* SourceFor(Voq::Grabber* grabber);
    void PlayFeedback(Voq::Grabber* grabber, RandomAudioPlayer* audio, const HapticsParams& haptics);
    engine::Routine Buzz(engine::Ref<Voq::Grabber> grabber, float frequency, float amplitude);

    // By the grabber's instance id: an address can be reused by a later object, an id cannot.
    std::unordered_map<int, engine::Ref<engine::AudioSource>> _grabberAudioSourceMap;
    engine::Ref<Voq::Grabbable> _grabbable;
    engine::Ref<GrabbableHook> _grabbableHook;
    engine::Coroutine _continuousHapticRoutine;
    bool _buzzing = false;
};

}  // namespace Game
