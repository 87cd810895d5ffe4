#pragma once

#include <functional>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Game::Mobile {

/// The point on the virtual sphere round the customer's head: a target and a current position that follows it,
/// and moves that turn the point about the centre as seen from the camera, kept within a cone round the camera's
/// line of sight and out of the places a validator refuses.
class SphereWalker final : public engine::MonoBehaviour {
public:
    float sphereRadius = 0.3f;  ///< metres
    float maxAngle = 75.0f;     ///< degrees between the centre-to-camera and the centre-to-point directions
    float syncPosSpeed = 3.0f;  ///< metres per second of the current position towards the target

    using Validator = std::function<bool(engine::Vector3)>;

    engine::Vector3 CurrentPosition() const { return _currentPosition; }
    /// Also places the walker's transform there.
    void SetCurrentPosition(engine::Vector3 position);
    engine::Vector3 TargetPosition() const { return _targetPosition; }
    /// Whether the point may go to a position; accepts everything by default (null restores that).
    void SetTargetPosValidator(Validator validator);
    const Validator& TargetPosValidator() const { return _validator; }
    /// The camera whose axes turn the point (the phone player's camera at start).
    void SetCameraTransform(engine::Transform* camera);

    /// Where a move by (horizontal, vertical) degrees from the current position lands, kept within the cone.
    engine::Vector3 CalculateMoveOnSpherePos(float horizontal, float vertical, engine::Vector3 sphereCenter) const;
    /// Sets the target to the move; with validation, halves the vertical part up to four times until accepted and
    /// drops the move when no candidate is.
    void MoveOnSphere(float horizontal, float vertical, engine::Vector3 sphereCenter, bool validateNewPos);
    /// Jumps (target and current) to the sphere point nearest outsidePoint.
    void MoveToClosestPointOnSphere(engine::Vector3 outsidePoint, engine::Vector3 sphereCenter);
    /// Glides at most dt metres towards the sphere point nearest outsidePoint, staying on the sphere.
    void SmoothMoveToClosestPointOnSphere(engine::Vector3 outsidePoint, engine::Vector3 sphereCenter, float dt);

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(SphereWalker, sphereRadius, maxAngle, syncPosSpeed)

private:
    engine::Vector3 _targetPosition;
    engine::Vector3 _currentPosition;
    engine::Ref<engine::Transform> _cameraTransform;
    Validator _validator;
};

}  // namespace Game::Mobile
