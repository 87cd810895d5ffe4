#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Voq {
class Grabber;
class HandPoser;
}  // namespace Voq

namespace Game::Mobile {

class MobileProp;

/// The visible phone hand that holds a prop in front of the camera, at the hold point of the prop's kind, with the
/// prop's grab point at the hand's hold offset and the grab point's pose.
class ActivePropHand final : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::HandPoser> poser;
    engine::Ref<engine::Transform> holdGlassesPoint, holdEarringPoint;

    engine::Transform* Transform() const { return GetTransform(); }

    void Grab(Voq::Grabber* grabber, MobileProp& prop);
    /// Hides the hand (the prop is let go by its holder).
    void Release() {
        _holding = false;
        SetActive(false);
    }
    void SetActive(bool isActive);

    void OnStarted() override;

    ENGINE_FIELDS(ActivePropHand, poser, holdGlassesPoint, holdEarringPoint)

private:
    void SetHeldObjectPose(Voq::Grabber* grabber, MobileProp& prop);
    bool _holding = false;
};

}  // namespace Game::Mobile
