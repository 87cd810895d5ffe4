/*
 * Moves the ink tool's slot to the anchor opposite the grabbing hand: a right-hand grab picks the
 * left anchor, a left-hand grab the right one, and a release goes back to the right. The hooks
 * hold a Ref and check it on each event, so they do nothing once it no longer resolves to the
 * tablet.
 */
#include "customer_work/tattoo/TattooFreeDrawingTablet.h"

#include "core/analytics/AchievementsHub.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {

void TattooFreeDrawingTablet::OnStarted() {
    TakeEvents(grabbableSceneEvents);
    engine::Ref<TattooFreeDrawingTablet> self(this);
    Hook(&Voq::GrabbableSceneEvents::onGrab, [self](Voq::Grabber* grabber) {
        if (auto* t = self.Get()) t->OnGrab(grabber);
    });
    Hook(&Voq::GrabbableSceneEvents::onRelease, [self] {
        if (auto* t = self.Get()) t->OnRelease();
    });
}

void TattooFreeDrawingTablet::OnGrab(Voq::Grabber* grabber) {
    if (AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_5))
        AchievementsHub::UnlockAchievement(Achievement::ACHIEVEMENT_5);
    // A null grabber still earns the achievement above, but the slot stays where it is.
    if (!grabber) return;
    if (grabber->HandSide == Voq::ControllerHand::Right)
        MoveSlotTo(inkToolLeftSlotAnchor.Get());
    else if (grabber->HandSide == Voq::ControllerHand::Left)
        MoveSlotTo(inkToolRightSlotAnchor.Get());
}

void TattooFreeDrawingTablet::OnRelease() { MoveSlotTo(inkToolRightSlotAnchor.Get()); }

void TattooFreeDrawingTablet::MoveSlotTo(engine::Transform* anchor) {
    engine::Transform* slot = inkToolSlot.Get();
    if (!slot || !anchor) return;
    slot->SetParent(anchor, false);
    // The local pose is reset after the parenting, since it is relative to the new anchor; the
    // slot then sits exactly on it.
    slot->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
}

}  // namespace Game
