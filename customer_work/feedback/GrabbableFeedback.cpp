/*
 * Turns grab, release and closest-candidate callbacks into sounds and controller pulses. A hook
 * component placed on the grabbable's object forwards the callbacks as events, and the feedback
 * component, which may sit on a child object, subscribes to them. Sounds use an audio source found
 * on or above the grabber, while pulses go to the grabber's hand. The buzz is a coroutine that
 * ends on release, on an explicit stop, or when its grabber or the input bridge disappears.
 */
#include "customer_work/feedback/GrabbableFeedback.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"

namespace Game {

void GrabbableHook::OnStarted() {
    if (Voq::Grabbable* g = grab.Get(); g && g->IsInitialized()) g->AddEvents(this);
}

void GrabbableHook::OnGrab(Voq::Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    _currentGrabber = grabber;
    onGrab.Invoke(grabber);
}

void GrabbableHook::OnRelease() {
    GrabbableEvents::OnRelease();
    // Read before the reset so that listeners still learn which grabber let go, although
    // CurrentGrabber is already null when they run.
    Voq::Grabber* held = _currentGrabber.Get();
    _currentGrabber.Reset();
    onRelease.Invoke(held);
}

void GrabbableHook::OnBecomesClosestGrabbable(Voq::Grabber* grabber) {
    GrabbableEvents::OnBecomesClosestGrabbable(grabber);
    onBecomesClosestGrabbable.Invoke(grabber);
}

void GrabbableHook::OnBecomesClosestRemoteGrabbable(Voq::Grabber* grabber) {
    GrabbableEvents::OnBecomesClosestRemoteGrabbable(grabber);
    onBecomesClosestRemoteGrabbable.Invoke(grabber);
}

void GrabbableFeedback::OnCreated() {
    _grabbable = GetComponentInParent<Voq::Grabbable>(true);
    // Thrown before a hook is added, so a misplaced feedback component leaves nothing behind on
    // other objects.
    if (!_grabbable) throw std::runtime_error("Cannot find a containing grabbable for " + GetGameObject()->Name());
    // The grabbable's object may hold the feedback itself: one hook per feedback component.
    _grabbableHook = _grabbable->GetGameObject()->AddComponent<GrabbableHook>();
    GrabbableHook& hook = *_grabbableHook;
    engine::Ref<GrabbableFeedback> self(this);
    if (enableHoverEvents) {
        auto hover = [self](Voq::Grabber* g) {
            // Only this event-driven hover feedback asks for visibility, and a missing visibility
            // state counts as hidden. Grab feedback and direct calls skip the test.
            if (GrabbableFeedback* f = self.Get(); f && f->visibilityState && f->visibilityState->IsVisible())
                f->PlayFeedbackOnHover(g);
        };
        hook.onBecomesClosestGrabbable.Subscribe(hover);
        hook.onBecomesClosestRemoteGrabbable.Subscribe(hover);
    }
    if (enableGrabEvents)
        hook.onGrab.Subscribe([self](Voq::Grabber* g) {
            if (GrabbableFeedback* f = self.Get()) f->PlayFeedbackOnGrab(g);
        });
    // Subscribed whatever the enable flags say, since a buzz can be started by code even with grab
    // events turned off.
    hook.onRelease.Subscribe([self](Voq::Grabber*) {
        if (GrabbableFeedback* f = self.Get()) f->StopContinuousHaptic();
    });
}

void GrabbableFeedback::OnDestroyed() {
    // The hook lives on the grabbable's object and would otherwise outlast this component.
    if (GrabbableHook* hook = _grabbableHook.Get()) engine::Object::Destroy(hook);
}

engine::AudioSource* GrabbableFeedback::SourceFor(Voq::Grabber* grabber) {
    if (!grabber) return nullptr;
    // The result is cached by instance id, even when no source was found, so the parent search
    // runs once per grabber; a source added later is not picked up.
    auto it = _grabberAudioSourceMap.find(grabber->GetInstanceID());
    if (it == _grabberAudioSourceMap.end())
        it = _grabberAudioSourceMap
                     .emplace(grabber->GetInstanceID(), grabber->GetComponentInParent<engine::AudioSource>())
                     .first;
    return it->second.Get();
}

void GrabbableFeedback::PlayFeedback(Voq::Grabber* grabber, RandomAudioPlayer* audio, const HapticsParams& haptics) {
    if (audio) audio->Play(SourceFor(grabber), nullptr);
    PlayHaptic(grabber, haptics);
}

void GrabbableFeedback::PlayFeedbackOnHover(Voq::Grabber* grabber) {
    PlayFeedback(grabber, audioHover.Get(), hapticsHover);
}

void GrabbableFeedback::PlayFeedbackOnGrab(Voq::Grabber* grabber) {
    PlayFeedback(grabber, audioGrab.Get(), hapticsGrab);
}

void GrabbableFeedback::TryPlayFeedbackOnHover() {
    // The hook knows a grabber only between grab and release, so the Try variants do nothing while
    // the item is merely hovered.
    if (Voq::Grabber* g = _grabbableHook ? _grabbableHook->CurrentGrabber() : nullptr) PlayFeedbackOnHover(g);
}

void GrabbableFeedback::TryPlayFeedbackOnGrab() {
    if (Voq::Grabber* g = _grabbableHook ? _grabbableHook->CurrentGrabber() : nullptr) PlayFeedbackOnGrab(g);
}

void GrabbableFeedback::PlayHaptic(Voq::Grabber* grabber, const HapticsParams& params) {
    PlayHaptic(grabber, params.frequency, params.amplitude, params.duration);
}

void GrabbableFeedback::PlayHaptic(Voq::Grabber* grabber, float frequency, float amplitude, float duration) {
    if (!grabber) return;
    if (auto* input = Voq::InputBridge::ExistingInstance())
        input->VibrateController(frequency, amplitude, duration, grabber->HandSide);
}

void GrabbableFeedback::TryPlayHaptic(float frequency, float amplitude, float duration) {
    if (Voq::Grabber* g = _grabbableHook ? _grabbableHook->CurrentGrabber() : nullptr)
        PlayHaptic(g, frequency, amplitude, duration);
}

void GrabbableFeedback::StartContinuousHaptic(Voq::Grabber* grabber, float frequency, float amplitude) {
    // Comes before the checks: at most one buzz runs, and a call with a null grabber still ends
    // the old one.
    StopContinuousHaptic();
    if (!grabber || !Voq::InputBridge::ExistingInstance()) return;
    _buzzing = true;
    // The routine gets a Ref because it outlives this call and the grabber may be destroyed
    // between pulses.
    _continuousHapticRoutine = StartCoroutine(Buzz(engine::Ref<Voq::Grabber>(grabber), frequency, amplitude));
}

void GrabbableFeedback::TryStartContinuousHaptic(float frequency, float amplitude) {
    if (Voq::Grabber* g = _grabbableHook ? _grabbableHook->CurrentGrabber() : nullptr)
        StartContinuousHaptic(g, frequency, amplitude);
}

void GrabbableFeedback::StopContinuousHaptic() {
    StopCoroutine(_continuousHapticRoutine);
    _continuousHapticRoutine = {};
    _buzzing = false;
}

engine::Routine GrabbableFeedback::Buzz(engine::Ref<Voq::Grabber> grabber, float frequency, float amplitude) {
    while (true) {
        auto* input = Voq::InputBridge::ExistingInstance();
        Voq::Grabber* g = grabber.Get();
        if (!input || !g) break;
        // Pulse length and wait are both 0.1 s, so the pulses join into a continuous buzz.
        input->VibrateController(frequency, amplitude, 0.1f, g->HandSide);
        co_await engine::Wait::Seconds(0.1f);
    }
    // Reached only through the break; a stop from outside clears the flag itself.
    _buzzing = false;
}

}  // namespace Game
