#pragma once

#include "engine/animation/SpringBoneCollider.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Pose.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace Game::Mobile {

class MobileHandHitController;

/// One of the phone player's two hitting hands: it slides between its visible pose and its hidden one (the
/// invisibility point beside it) and hands punches and slaps to its hit controller.
class MobileHand final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> invisibilityPoint;  ///< the hidden local pose, under the hand's own parent
    engine::Ref<MobileHandHitController> hitController;
    engine::Ref<engine::SpringBoneCollider> springBonesCollider;
    float showHideTime = 0.25f;  ///< seconds
    engine::Ease showHideEase = engine::Ease::InOutQuad;

    engine::Transform* Transform() const { return GetTransform(); }
    engine::SpringBoneCollider* SpringBonesCollider() const { return springBonesCollider.Get(); }
    MobileHandHitController* HitController() const { return hitController.Get(); }
    bool InProgress() const;
    /// Whether the show or hide slide runs.
    bool IsChangingVisibility() const { return _changeVisibilityAction.IsAlive(); }

    /// Slides (or, instant, jumps) to the visible or the hidden pose; a hidden hand's object ends inactive.
    void SetVisible(bool isVisible, bool instant);
    void SetActive(bool isActive);
    bool Punch();
    bool Slap();

    void OnDestroyed() override { _changeVisibilityAction.Kill(); }

    ENGINE_FIELDS(MobileHand, invisibilityPoint, hitController, springBonesCollider, showHideTime, showHideEase)

private:
    void Initialize();

    bool _initialized = false;
    engine::Pose _visibleLocalPose, _invisibleLocalPose;
    engine::Tween _changeVisibilityAction;
};

}  // namespace Game::Mobile
