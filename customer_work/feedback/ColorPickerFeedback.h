#pragma once

#include "customer_work/feedback/RandomAudioPlayer.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Voq {
class Grabber;
class GrabbableSceneEvents;
}  // namespace Voq

namespace Game {

/// The selection pulse and sound of the ink tool when it touches an ink container or a size button; only while
/// the tool is held.
class ColorPickerFeedback : public engine::MonoBehaviour {
public:
    float vibrateFrequency = 0.3f;
    float vibrateAmplitude = 0.1f;
    float vibrateDuration = 0.1f;
    engine::Ref<RandomAudioPlayer> audioFeedback;

    /// With a known grabber and an input bridge: one pulse to its hand, then the sound.
    void SelectionFeedback();
    void OnGrab(Voq::Grabber* grabber);
    void OnRelease();
    Voq::Grabber* CurrentGrabber() const { return _currentGrabber.Get(); }

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(ColorPickerFeedback, vibrateFrequency, vibrateAmplitude, vibrateDuration, audioFeedback)

private:
    engine::Ref<Voq::GrabbableSceneEvents> _grabbableEvents;
    engine::Ref<Voq::Grabber> _currentGrabber;
    engine::SubscriptionId _grabListener = 0, _releaseListener = 0;
};

}  // namespace Game
