/*
 * Tracks which hand holds the tool through the grab and release events of its own object, and on
 * request sends that hand a pulse and plays a sound. Listeners are added at start and removed by
 * their stored ids on destruction.
 */
#include "customer_work/feedback/ColorPickerFeedback.h"

#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"

namespace Game {

void ColorPickerFeedback::OnStarted() {
    _grabbableEvents = GetComponent<Voq::GrabbableSceneEvents>();
    Voq::GrabbableSceneEvents* events = _grabbableEvents.Get();
    if (!events) return;
    // The listeners hold a Ref instead of a raw this, so a call arriving after the component is
    // gone does nothing.
    engine::Ref<ColorPickerFeedback> self(this);
    _grabListener = events->onGrab.AddListener([self](Voq::Grabber* g) {
        if (auto* f = self.Get()) f->OnGrab(g);
    });
    _releaseListener = events->onRelease.AddListener([self] {
        if (auto* f = self.Get()) f->OnRelease();
    });
}

void ColorPickerFeedback::OnDestroyed() {
    if (Voq::GrabbableSceneEvents* events = _grabbableEvents.Get()) {
        events->onGrab.RemoveListener(_grabListener);
        events->onRelease.RemoveListener(_releaseListener);
    }
}

void ColorPickerFeedback::OnGrab(Voq::Grabber* grabber) { _currentGrabber = grabber; }

void ColorPickerFeedback::OnRelease() { _currentGrabber.Reset(); }

void ColorPickerFeedback::SelectionFeedback() {
    Voq::Grabber* g = _currentGrabber.Get();
    auto* input = Voq::InputBridge::ExistingInstance();
    // The sound depends on this check too: without a holding hand or a bridge, both are skipped.
    if (!g || !input) return;
    input->VibrateController(vibrateFrequency, vibrateAmplitude, vibrateDuration, g->HandSide);
    if (RandomAudioPlayer* audio = audioFeedback.Get()) audio->Play();
}

}  // namespace Game
