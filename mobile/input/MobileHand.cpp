/*
 * Slides a hand between two local poses with a single tween and passes hits on to its controller.
 * Each change of visibility first makes sure the two poses are known and stops the slide before
 * it, then runs from wherever the hand stands. The object is switched on before a show and off
 * only after a hide has finished, so the slide can be seen both ways.
 */
#include "mobile/input/MobileHand.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "mobile/input/MobileHandHitController.h"

namespace Game::Mobile {

bool MobileHand::InProgress() const {
    const MobileHandHitController* hit = hitController.Get();
    return hit && hit->InProgress();
}

void MobileHand::Initialize() {
    // The poses are read once, because by a later call the transform may stand hidden or halfway
    // through a slide.
    if (_initialized) return;
    _initialized = true;
    const engine::Transform* t = GetTransform();
    _visibleLocalPose = engine::Pose(t->LocalPosition(), t->LocalRotation());
    const engine::Transform* hidden = invisibilityPoint.Get();
    // Without an invisibility point both poses are equal, so a hide only switches the object off
    // at its end.
    _invisibleLocalPose = hidden ? engine::Pose(hidden->LocalPosition(), hidden->LocalRotation()) : _visibleLocalPose;
}

void MobileHand::SetVisible(bool isVisible, bool instant) {
    Initialize();
    _changeVisibilityAction.Kill();
    const engine::Pose target = isVisible ? _visibleLocalPose : _invisibleLocalPose;
    engine::Transform* t = GetTransform();
    if (instant) {
        t->SetLocalPositionAndRotation(target.position, target.rotation);
        SetActive(isVisible);
        return;
    }
    if (isVisible) SetActive(true);
    const engine::Pose from(t->LocalPosition(), t->LocalRotation());
    engine::Ref<engine::Transform> moved(t);
    _changeVisibilityAction =
            engine::Tween::Value(0.0f, 1.0f, showHideTime,
                                 [moved, from, target](float p) {
                                     engine::Transform* m = moved.Get();
                                     if (!m) return;
                                     const float c = std::clamp(p, 0.0f, 1.0f);
                                     // Position takes the clamped value and rotation the raw one:
                                     // under an overshooting ease, p = 1.1 holds the hand at its
                                     // target but turns it a tenth too far.
                                     m->SetLocalPositionAndRotation(
                                             from.position + (target.position - from.position) * c,
                                             engine::Quaternion::SlerpUnclamped(from.rotation, target.rotation, p));
                                 })
                    .SetEase(showHideEase)
                    .SetLink(GetGameObject());
    if (!isVisible) {
        engine::Ref<MobileHand> self(this);
        _changeVisibilityAction.OnComplete([self] {
            if (MobileHand* h = self.Get()) h->SetActive(false);
        });
    }
}

void MobileHand::SetActive(bool isActive) { GetGameObject()->SetActive(isActive); }

bool MobileHand::Punch() {
    MobileHandHitController* hit = hitController.Get();
    return hit && hit->TryToPunch();
}

bool MobileHand::Slap() {
    MobileHandHitController* hit = hitController.Get();
    return hit && hit->TryToSlap();
}

}  // namespace Game::Mobile
