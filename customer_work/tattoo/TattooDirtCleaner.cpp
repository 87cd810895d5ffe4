/*
 * Starts cleaning on a trigger press and stops it when the trigger or the object is let go.
 * SetIsActive switches the hit tool and animator together, and the trigger handlers add the sound.
 */
#include "customer_work/tattoo/TattooDirtCleaner.h"

namespace Game {

void TattooDirtCleaner::OnStarted() {
    TakeEvents(grabbableSceneEvents);
    engine::Ref<TattooDirtCleaner> self(this);
    Hook(&Voq::GrabbableSceneEvents::onTriggerDown, [self] {
        if (auto* t = self.Get()) t->OnTriggerDown();
    });
    Hook(&Voq::GrabbableSceneEvents::onTriggerUp, [self] {
        if (auto* t = self.Get()) t->Deactivate();
    });
    // Without this, dropping the object with the trigger still held could leave it cleaning.
    Hook(&Voq::GrabbableSceneEvents::onRelease, [self] {
        if (auto* t = self.Get()) t->Deactivate();
    });
    // Uses SetIsActive and not Deactivate, so the parts start switched off without telling the
    // sound that cleaning ended.
    SetIsActive(false);
}

void TattooDirtCleaner::SetIsActive(bool active) {
    _isActive = active;
    if (engine::HitNearby* hit = hitTool.Get()) hit->SetEnabled(active);
    if (TattooDirtCleanerAnimator* a = animator.Get()) a->SetIsActive(active);
}

void TattooDirtCleaner::OnTriggerDown() {
    SetIsActive(true);
    if (TattooDirtCleanerSfx* sfx = dirtCleanerSfx.Get()) sfx->OnBecomeActive();
}

void TattooDirtCleaner::Deactivate() {
    SetIsActive(false);
    if (TattooDirtCleanerSfx* sfx = dirtCleanerSfx.Get()) sfx->OnBecomeInactive();
}

}  // namespace Game
