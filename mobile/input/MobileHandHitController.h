#pragma once

#include <memory>
#include <vector>

#include "customer_work/feedback/RandomSoundsConfig.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "mobile/input/HitType.h"
#include "vr_framework/hands/HandPose.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Voq {
class HandPoser;
}

namespace Game {
class HapticConfig;
}

namespace Game::Mobile {

class HeadHitterComponent;

/// Moves one phone hand's body forward in a punch or a slap and back to rest. A touch of the head during the
/// forward move plays the hit haptic, raises the hit events and turns the hand back at once.
class MobileHandHitController final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Rigidbody> body;  ///< at rest at local (0, 0, 0)
    engine::Ref<HeadHitterComponent> hitCollider;
    engine::Ref<Voq::HandPoser> handPoser;
    engine::Ref<engine::Transform> punchTargetPoint;
    float punchTime = 0.25f;
    engine::Ease punchEase = engine::Ease::OutBack;
    std::shared_ptr<Voq::HandPose> punchPose;
    std::shared_ptr<RandomSoundsConfig> punchSounds;
    std::vector<engine::Ref<engine::Transform>> slapPoints;  ///< the slap passes through them in order
    float slapTime = 0.25f;
    engine::Ease slapEase = engine::Ease::InOutQuad;
    std::shared_ptr<Voq::HandPose> slapPose;
    std::shared_ptr<RandomSoundsConfig> slapSounds;
    /// Return time (seconds) by the body's distance from rest (metres); code-set, the content has no curves.
    engine::AnimationCurve returnDistToTime = engine::AnimationCurve::Linear(0.25f, 0.25f, 0.5f, 0.035f);
    engine::Ease returnEase = engine::Ease::OutCubic;
    engine::SerializedEvent<> onHitHead, onPunch, onSlap;

    HitType CurrentHitType() const { return _currentHitType; }
    /// A forward or a return move runs.
    bool InProgress() const { return _moveForward.IsAlive() || _moveBack.IsAlive(); }
    /// Whether the forward move runs (a head touch counts only then).
    bool MovingForward() const { return _moveForward.IsAlive(); }
    /// The phone's hit haptic (null without one).
    const HapticConfig* HitHaptic() const;

    /// Starts a punch; false while a move runs.
    bool TryToPunch();
    /// Starts a slap; false while a move runs.
    bool TryToSlap();
    void SetPose(const std::shared_ptr<Voq::HandPose>& pose);
    /// The hit collider touched the head.
    void HandleHeadHit(engine::Collider* other);

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(MobileHandHitController, body, hitCollider, handPoser, punchTargetPoint, punchTime, punchEase,
                  punchPose, punchSounds, slapPoints, slapTime, slapEase, slapPose, slapSounds, returnEase, onHitHead,
                  onPunch, onSlap)

private:
    bool StartHit(HitType type);
    engine::Tween PunchMove();
    engine::Tween SlapMove();
    void StartReturn();

    HitType _currentHitType = HitType::None;
    engine::Tween _moveForward, _moveBack;
    engine::SubscriptionId _hitListener = 0;
    engine::Ref<HeadHitterComponent> _subscribedHitter;
};

}  // namespace Game::Mobile
