#pragma once

#include "customer_work/feedback/HapticFeedback.h"
#include "customer_work/feedback/RandomAudioPlayer.h"
#include "customer_work/feedback/VisibilityState.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace Game {

/// Hover feedback of a simple grabbable, for items in view: a pulse when a hand comes close; a pulse and a sound
/// when it becomes a remote candidate (near hover is silent).
class HoverFeedback : public engine::MonoBehaviour {
public:
    engine::Ref<RandomAudioPlayer> audioFeedback;
    engine::Ref<HapticFeedback> hapticFeedback;
    engine::Ref<VisibilityState> visibilityState;

    void OnBecomesClosestGrabbable(Voq::ControllerHand hand);
    void OnBecomesClosestRemoteGrabbable(Voq::ControllerHand hand);

    ENGINE_FIELDS(HoverFeedback, audioFeedback, hapticFeedback, visibilityState)

private:
    bool Visible();
};

/// Relays a grabbable's closest-candidate hooks to the HoverFeedback on its object or below it.
class HoverFeedbackEvents : public Voq::GrabbableEvents {
public:
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    void OnBecomesClosestGrabbable(Voq::ControllerHand hand) override;
    void OnBecomesClosestRemoteGrabbable(Voq::ControllerHand hand) override;

private:
    HoverFeedback* Feedback();
    engine::Ref<HoverFeedback> _hoverFeedback;
};

}  // namespace Game
