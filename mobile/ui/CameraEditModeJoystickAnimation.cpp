/*
 * Swings a handle icon out from its centre and back, one direction after another, as a chain of
 * tweens that keeps itself going. SetActive starts the chain, PlayNextDirection picks the
 * direction and hands it to MoveTo, and the completion of MoveTo's tween calls PlayNextDirection
 * again. Killing the tween or losing the icon ends the chain.
 */
#include "mobile/ui/CameraEditModeJoystickAnimation.h"

#include "engine/core/Transform.h"

namespace Game::Mobile {

void CameraEditModeJoystickAnimation::SetActive(bool active) {
    _moveAction.Kill();
    if (engine::Transform* icon = handleIcon.Get()) icon->SetLocalPosition(engine::Vector3::Zero());
    if (!active) return;
    _nextMoveDirection = MoveDirection::Left;
    PlayNextDirection();
}

void CameraEditModeJoystickAnimation::PlayNextDirection() {
    engine::Vector3 direction;
    switch (_nextMoveDirection) {
        case MoveDirection::Left:
            direction = engine::Vector3(-1, 0, 0);
            break;
        case MoveDirection::Right:
            direction = engine::Vector3(1, 0, 0);
            break;
        case MoveDirection::Up:
            direction = engine::Vector3(0, 1, 0);
            break;
        case MoveDirection::Down:
            direction = engine::Vector3(0, -1, 0);
            break;
    }
    // Advanced before the tween starts, so the stored direction is the one after the running
    // swing. Down (3) wraps to (3 + 1) % 4 = 0, which is Left.
    _nextMoveDirection = static_cast<MoveDirection>((static_cast<int>(_nextMoveDirection) + 1) % 4);
    MoveTo(direction);
}

void CameraEditModeJoystickAnimation::MoveTo(engine::Vector3 direction) {
    engine::Transform* icon = handleIcon.Get();
    if (!icon) return;
    engine::Ref<engine::Transform> target(icon);
    engine::Ref<CameraEditModeJoystickAnimation> self(this);
    // The two Yoyo cycles are the way out and the way back, and each takes moveTime, so 0.5 s
    // gives one second per direction.
    _moveAction = engine::Tween::FromTo<engine::Vector3>(
                          [target](engine::Vector3 p) {
                              if (engine::Transform* t = target.Get()) t->SetLocalPosition(p);
                          },
                          engine::Vector3::Zero(), direction * moveDistance, moveTime)
                          .SetEase(moveEase)
                          .SetCycles(2, engine::CycleMode::Yoyo)
                          .SetLink(icon)
                          .OnComplete([self] {
                              if (auto* animation = self.Get()) animation->PlayNextDirection();
                          });
}

}  // namespace Game::Mobile
