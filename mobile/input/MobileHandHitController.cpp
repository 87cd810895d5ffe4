/*
 * Runs a hit as two tweens in a row: a forward move built for the punch or the slap, then a return
 * to the local origin. StartHit refuses a new hit while either is alive. The forward move's
 * completion starts the return, and a head touch takes the same route by completing the forward
 * move early.
 */
#include "mobile/input/MobileHandHitController.h"

#include "core/utils/TweenCatmullRomPath.h"
#include "customer_work/feedback/HapticConfig.h"
#include "customer_work/feedback/HapticConfigsSet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "mobile/input/HeadHitterComponent.h"
#include "mobile/input/MobileController.h"
#include "vr_framework/hands/HandPoser.h"

namespace Game::Mobile {

const HapticConfig* MobileHandHitController::HitHaptic() const {
    const HapticConfigsSet* set = MobileController::HapticConfigsSetOrNull();
    return set ? set->hit.get() : nullptr;
}

void MobileHandHitController::OnStarted() {
    if (HeadHitterComponent* hitter = hitCollider.Get()) {
        // The hitter is remembered because hitCollider is a public field: OnDestroyed must remove
        // the listener, which captures this, from the object it was added to.
        _subscribedHitter = hitter;
        _hitListener = hitter->onHit.AddListener([this](engine::Collider* other) { HandleHeadHit(other); });
    }
    SetPose(punchPose);
}

void MobileHandHitController::OnDestroyed() {
    _moveForward.Kill();
    _moveBack.Kill();
    if (HeadHitterComponent* hitter = _subscribedHitter.Get()) hitter->onHit.RemoveListener(_hitListener);
}

void MobileHandHitController::SetPose(const std::shared_ptr<Voq::HandPose>& pose) {
    if (Voq::HandPoser* poser = handPoser.Get(); poser && pose) poser->CurrentPose = pose;
}

bool MobileHandHitController::TryToPunch() { return StartHit(HitType::Punch); }

bool MobileHandHitController::TryToSlap() { return StartHit(HitType::Slap); }

bool MobileHandHitController::StartHit(HitType type) {
    // PunchMove and SlapMove use the body unchecked, so they depend on this test.
    if (InProgress() || !body) return false;
    const bool punch = type == HitType::Punch;
    _moveForward = punch ? PunchMove() : SlapMove();
    SetPose(punch ? punchPose : slapPose);
    _currentHitType = type;
    if (HeadHitterComponent* hitter = hitCollider.Get()) hitter->SetHitSounds(punch ? punchSounds : slapSounds);
    return true;
}

engine::Tween MobileHandHitController::PunchMove() {
    engine::Rigidbody* b = body.Get();
    const engine::Vector3 from = b->GetTransform()->Position();
    const engine::Transform* target = punchTargetPoint.Get();
    // Without a target point the punch stays where it is for punchTime and then returns.
    const engine::Vector3 to = target ? target->Position() : from;
    engine::Ref<engine::Rigidbody> moved(b);
    // The kinematic body sweeps to each point in the physics steps, so the head's trigger sees it pass.
    return engine::Tween::Create(punchTime,
                                 [moved, from, to](float p) {
                                     // p is not clamped: the default OutBack ease rises above 1,
                                     // so on a 0.4 reach p = 1.1 puts the body at 0.44 before it
                                     // settles back.
                                     if (engine::Rigidbody* r = moved.Get()) r->MovePosition(from + (to - from) * p);
                                 })
            .SetEase(punchEase)
            .SetLink(GetGameObject())
            .OnComplete([this, moved, to] {
                // The end pose is taken at once (also when a head touch completes the move early).
                if (engine::Rigidbody* r = moved.Get()) r->SetPosition(to);
                // Comes after the end position is set, because the return reads its start from the
                // body's transform.
                StartReturn();
            });
}

engine::Tween MobileHandHitController::SlapMove() {
    std::vector<engine::Vector3> points;
    points.reserve(slapPoints.size() + 2);
    for (const auto& ref : slapPoints)
        if (const engine::Transform* t = ref.Get()) points.push_back(t->Position());
    engine::Transform* moved = body->GetTransform();
    if (points.empty()) points.push_back(moved->Position());
    return Utils::TweenCatmullRomPath::PositionAlongPath(moved, points, slapTime, slapEase)
            .SetLink(GetGameObject())
            .OnComplete([this] { StartReturn(); });
}

void MobileHandHitController::StartReturn() {
    engine::Rigidbody* b = body.Get();
    if (!b) return;
    engine::Transform* t = b->GetTransform();
    const engine::Vector3 from = t->LocalPosition();
    // With the default curve a longer way back takes less time: 0.25 s from 0.25, 0.1425 s from
    // 0.375 and 0.035 s from 0.5.
    const float duration = returnDistToTime.Evaluate(from.Magnitude());
    engine::Ref<engine::Transform> moved(t);
    _moveBack = engine::Tween::Create(duration,
                                      [moved, from](float p) {
                                          if (engine::Transform* m = moved.Get())
                                              m->SetLocalPosition(from * (1.0f - p));
                                      })
                        .SetEase(returnEase)
                        .SetLink(GetGameObject())
                        .OnComplete([this] { SetPose(punchPose); });
}

void MobileHandHitController::HandleHeadHit(engine::Collider*) {
    // Touches during the return, or while the hand rests, do not count.
    if (!_moveForward.IsAlive()) return;
    if (const HapticConfig* haptic = HitHaptic()) haptic->Play();
    onHitHead.Invoke();
    if (_currentHitType == HitType::Punch) onPunch.Invoke();
    if (_currentHitType == HitType::Slap) onSlap.Invoke();
    // Completing comes last, so the listeners above still find MovingForward true and cannot start
    // another hit from here. It also ends the forward move, so a second touch in the same hit
    // stops at the check at the top.
    _moveForward.Complete();
}

}  // namespace Game::Mobile
