#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "vr_framework/hands/HandPose.h"

namespace Voq {
class Grabbable;
class Grabber;
class HandPoser;
}  // namespace Voq

namespace Game {

/// Shows a copy of the hand at the grab point while the hand holds the chair's rotating platform (from one frame
/// after the grab until the release), posed as that grab point asks.
class GrabPointGhostHand : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::Grabber> grabber;
    engine::Ref<engine::GameObject> ghostHandView;
    std::shared_ptr<Voq::HandPose> mainHandPoseOnGrab;

    void OnGrab(Voq::Grabbable* grabbable);
    void OnRelease(Voq::Grabbable* grabbable);

    void OnEnabled() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(GrabPointGhostHand, grabber, ghostHandView, mainHandPoseOnGrab)

private:
    engine::Routine AttachNextFrame(engine::Ref<Voq::Grabbable> grabbable);
    void Attach(Voq::Grabbable& grabbable);
    engine::Ref<Voq::HandPoser> _ghostHandPoser;
    engine::Ref<Voq::Grabber> _listened;
    engine::SubscriptionId _grab = 0, _release = 0;
    bool _started = false;
};

}  // namespace Game
