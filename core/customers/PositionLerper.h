#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace Game {

/// Flies the brief once from the customer's hands to the picture-frame spot (the object tagged "PictureFrame"),
/// swinging around the standing customer and growing to 2.4 times its size.
class PositionLerper final : public engine::MonoBehaviour {
public:
    float moveDuration = 1.0f;
    engine::Ease moveEase = engine::Ease::OutCubic;  ///< of the flight and of its turn and growth
    float avoidCharacterDistance = 0.55f;

    /// Detached keeping its world pose, the target's rotation taken at once.
    void Unparent();
    /// First call only: the grab parts removed, then the flight to the target.
    void DoLerp();
    /// Stops the object's grab parts: its rigid body at rest, its grab components destroyed. Without a rigid body
    /// this is logged and the rest still happens.
    void CleanupGrabbable();
    /// The flight to targetPosition over moveDuration.
    void LerpPosition(const engine::Vector3& targetPosition);
    /// [start, target], or with a point between that keeps avoidCharacterDistance from the standing customer.
    std::vector<engine::Vector3> CreateClipboardTrajectory(const engine::Vector3& startPosition,
                                                           const engine::Vector3& targetPosition) const;
    void CancelLerpActions();
    bool CanLerp() const { return _canLerp; }
    /// The picture-frame spot (looked up when first needed).
    engine::Transform* Target() {
        FindTarget();
        return _target.Get();
    }

    void OnStarted() override;
    void OnDestroyed() override { CancelLerpActions(); }

    ENGINE_FIELDS(PositionLerper, moveDuration, moveEase, avoidCharacterDistance)

private:
    void FindTarget();

    engine::Ref<engine::Transform> _target;
    bool _canLerp = true;
    engine::Tween _move, _rotateAndScale;
};

}  // namespace Game
