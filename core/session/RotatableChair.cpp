/*
 * Places the chair by setting its world position and turns its turning part by local rotation.
 * Hiding only moves the chair, so its object stays active and its routines keep running. The show
 * routine waits first, then brings the chair back and turns it.
 */
#include "core/session/RotatableChair.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"

namespace Game {

void RotatableChair::SetVisible(bool isVisible) {
    GetTransform()->SetPosition(isVisible ? engine::Vector3::Zero() : engine::Vector3(0, -4, 0));
}

void RotatableChair::ResetRotation() {
    if (targetRotatableObject) targetRotatableObject->SetLocalRotation(engine::Quaternion::Identity());
    if (IRotatablePlatform* platform = RotatablePlatform()) platform->ResetRotation();
}

IRotatablePlatform* RotatableChair::RotatablePlatform() {
    // Marked before the search, so a chair without a platform is not searched again on each call.
    if (!_platformLookedUp) {
        _platformLookedUp = true;
        if (auto* found = GetGameObject()->GetComponentInChildren<IRotatablePlatform>(true))
            _platform = dynamic_cast<engine::Component*>(found);
    }
    return dynamic_cast<IRotatablePlatform*>(_platform.Get());
}

void RotatableChair::SetTargetRotation() {
    if (targetRotatableObject) targetRotatableObject->SetLocalRotation(targetLocalRotation);
}

void RotatableChair::MoveTo(const engine::Vector3& target) { GetTransform()->SetPosition(target); }

engine::Coroutine RotatableChair::OnStartGameSession(float delayBeforeShow) {
    return StartCoroutine(ShowRoutine(delayBeforeShow));
}

engine::Routine RotatableChair::ShowRoutine(float delay) {
    // A zero or negative delay still waits one frame.
    if (delay > 0.0f)
        co_await engine::Wait::Seconds(delay);
    else
        co_await engine::Wait::NextFrame();
    SetVisible(true);
    SetTargetRotation();
}

}  // namespace Game
