/*
 * Hooks the bottle's events: a press starts the particles and the haptics, a release of the bottle
 * stops the particles.
 */
#include "customer_work/tools/SprayBottleEvents.h"

namespace Game {

void SprayBottleEvents::OnStarted() {
    TakeEvents();
    haptics = GetComponent<CustomHaptics>();
    // The callbacks share this Ref and do nothing when it no longer resolves.
    engine::Ref<SprayBottleEvents> self(this);
    // No hook listens for the trigger going up, so letting go of it does not stop the particles.
    Hook(&Voq::GrabbableSceneEvents::onRelease, [self] {
        if (auto* s = self.Get()) s->SetParticles(false);
    });
    Hook(&Voq::GrabbableSceneEvents::onTriggerDown, [self] {
        if (auto* s = self.Get()) s->SetParticles(true);
    });
    Hook(&Voq::GrabbableSceneEvents::onTriggerDown, [self] {
        if (auto* s = self.Get()) s->SetHaptics();
    });
}

void SprayBottleEvents::SetHaptics() {
    if (CustomHaptics* h = haptics.Get()) h->DoHaptics();
}

}  // namespace Game
