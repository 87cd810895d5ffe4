/*
 * Moves a point over a sphere in two stages. Move requests work out a landing place from the
 * current position and write only the target; OnFrame then brings the current position, and the
 * transform with it, towards that target at syncPosSpeed. The closest-point moves skip the glide
 * and set both at once.
 */
#include "mobile/tools/SphereWalker.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"

namespace Game::Mobile {

namespace {

bool AcceptAll(engine::Vector3) { return true; }

}  // namespace

void SphereWalker::SetCurrentPosition(engine::Vector3 position) {
    _currentPosition = position;
    GetTransform()->SetPosition(position);
}

void SphereWalker::SetTargetPosValidator(Validator validator) {
    _validator = validator ? std::move(validator) : Validator(AcceptAll);
}

void SphereWalker::SetCameraTransform(engine::Transform* camera) { _cameraTransform = camera; }

void SphereWalker::OnCreated() {
    _currentPosition = _targetPosition = GetTransform()->Position();
    _validator = AcceptAll;
}

void SphereWalker::OnStarted() {
    if (!_validator) _validator = AcceptAll;
    // A camera set before the start wins over the phone player's.
    if (_cameraTransform) return;
    if (MobileController* c = MobileController::Instance())
        if (MobilePlayer* p = c->Player())
            if (MobilePlayerCamera* cam = p->Cam())
                if (engine::Camera* camera = cam->Camera()) _cameraTransform = camera->GetTransform();
}

engine::Vector3 SphereWalker::CalculateMoveOnSpherePos(float horizontal, float vertical,
                                                       engine::Vector3 sphereCenter) const {
    const engine::Transform* camera = _cameraTransform.Get();
    const engine::Vector3 right = camera ? camera->Right() : engine::Vector3::Right();
    const engine::Vector3 up = camera ? camera->Up() : engine::Vector3::Up();
    // Without a camera, world axes and a viewpoint one unit along Back from the centre take its
    // place.
    const engine::Vector3 camPos = camera ? camera->Position() : sphereCenter + engine::Vector3::Back();
    // Starts from the current position, not the target, so two calls within one frame do not add
    // up.
    engine::Vector3 offset = _currentPosition - sphereCenter;
    offset = engine::Quaternion::AngleAxis(vertical, right) * offset;
    offset = engine::Quaternion::AngleAxis(horizontal, up) * offset;
    // Only the direction is kept. The current position may lie inside the sphere while it glides
    // along a straight chord, and the radius is applied afresh below.
    const engine::Vector3 dir = offset.Normalized();
    const engine::Vector3 candidate = sphereCenter + dir * sphereRadius;
    const engine::Vector3 camDir = (camPos - sphereCenter).Normalized();
    if (engine::Vector3::Angle(camDir, dir) <= maxAngle) return candidate;
    // Turns from the camera direction towards the wanted one by exactly maxAngle, so a point asked
    // for at 100 degrees lands at 75 on the same side. RotateTowards takes radians, hence the
    // conversion.
    const engine::Vector3 rim =
            engine::Vector3::RotateTowards(camDir, dir, maxAngle * engine::Mathf::Deg2Rad, 0.0f).Normalized();
    return sphereCenter + rim * sphereRadius;
}

void SphereWalker::MoveOnSphere(float horizontal, float vertical, engine::Vector3 sphereCenter, bool validateNewPos) {
    engine::Vector3 p = CalculateMoveOnSpherePos(horizontal, vertical, sphereCenter);
    if (!validateNewPos) {
        _targetPosition = p;
        return;
    }
    // A vertical step of 40 is tried as 40, 20, 10, 5 and 2.5 degrees with the horizontal part
    // whole. If all five are refused, the old target stays.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!_validator || _validator(p)) {
            _targetPosition = p;
            return;
        }
        vertical *= 0.5f;
        p = CalculateMoveOnSpherePos(horizontal, vertical, sphereCenter);
    }
}

void SphereWalker::MoveToClosestPointOnSphere(engine::Vector3 outsidePoint, engine::Vector3 sphereCenter) {
    SetCurrentPosition(outsidePoint);
    const engine::Vector3 p = sphereCenter + (outsidePoint - sphereCenter).Normalized() * sphereRadius;
    _targetPosition = p;
    SetCurrentPosition(p);
}

void SphereWalker::SmoothMoveToClosestPointOnSphere(engine::Vector3 outsidePoint, engine::Vector3 sphereCenter,
                                                    float dt) {
    const engine::Vector3 goal = sphereCenter + (outsidePoint - sphereCenter).Normalized() * sphereRadius;
    // The straight step leaves the sphere, so it is projected back. That call also moves the
    // target, which keeps OnFrame from pulling the point back to an older one.
    MoveToClosestPointOnSphere(engine::Vector3::MoveTowards(_currentPosition, goal, dt), sphereCenter);
}

void SphereWalker::OnFrame() {
    SetCurrentPosition(
            engine::Vector3::MoveTowards(_currentPosition, _targetPosition, syncPosSpeed * engine::Time::DeltaTime()));
}

}  // namespace Game::Mobile
