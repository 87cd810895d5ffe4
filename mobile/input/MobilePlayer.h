#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Pose.h"
#include "engine/tween/Tween.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace Game::Mobile {

class ActivePropHolder;
class ActiveToolController;
class ActiveToolHolder;
class MobileGrabber;
class MobilePlayerCamera;
class MobilePlayerHands;

/// The phone player rig: owns the player camera, the grabber and the hitting hands, walks across the floor from the on-screen
/// joystick and goes back to where it started whenever a session reaches its results.
class MobilePlayer final : public engine::MonoBehaviour {
public:
    engine::Ref<MobilePlayerCamera> cam;
    engine::Ref<MobileGrabber> grabber;
    engine::Ref<MobilePlayerHands> hands;
    engine::Ref<engine::CharacterController> characterController;
    float moveSpeed = 0.95f;  ///< metres per second at full deflection
    engine::AnimationCurve moveEase = engine::AnimationCurve::Linear(0, 0, 1, 1);

    engine::Transform* Transform() const { return GetTransform(); }
    MobilePlayerCamera* Cam() const { return cam.Get(); }
    MobileGrabber* GetMobileGrabber() const { return grabber.Get(); }
    /// The hitting hands (null when the rig has none).
    MobilePlayerHands* Hands() const { return hands.Get(); }
    float MoveSpeed() const { return moveSpeed; }
    engine::Event<>& OnMoved() { return _onMoved; }
    /// The grabber's tool holder (null without a grabber or controller).
    ActiveToolHolder* ToolHolder() const;
    /// The grabber's prop holder.
    ActivePropHolder* PropHolder() const;
    ActiveToolController* GetActiveToolController() const;
    /// The pose taken at start.
    const engine::Pose& DefaultWorldPose() const { return _defaultWorldPose; }

    /// One frame's walk from joystick axes in -1..1; false (and no OnMoved) inside the dead zone.
    bool Move(float horizontal, float vertical, float speedMultiplier);
    /// Tweens the player back to its start pose over 0.2 s (a running return restarts from where it is).
    void MoveToDefaultPose();

    void OnStarted() override;

    ENGINE_FIELDS(MobilePlayer, cam, grabber, hands, characterController, moveSpeed)

private:
    engine::Transform* Moved() const;

    engine::Ref<engine::Transform> _cameraTransform;
    engine::Pose _defaultWorldPose;
    engine::Tween _moveToDefaultPoseAction;
    engine::Event<> _onMoved;
    engine::ScopedSubscription _stateChanged;
};

}  // namespace Game::Mobile
