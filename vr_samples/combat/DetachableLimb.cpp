/*
 * Swaps an attached limb for a loose one: the grabbing hand receives the replacement, the bone is
 * hidden and the stump is shown. The replacement step needs a hand, while the bone and stump
 * change without one.
 */
#include "vr_samples/combat/DetachableLimb.h"

#include "engine/core/Transform.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Voq::Samples {

void DetachableLimb::DoDismemberment(Grabber* grabbedBy) {
    if (engine::GameObject* replacement = ReplaceGrabbableWith.Get(); replacement && grabbedBy) {
        // Empties the hand first, so it is free to take the replacement below.
        if (Grabbable* held = grabbedBy->HeldGrabbable.Get()) held->DropItem(grabbedBy, true, true);
        replacement->SetActive(true);
        if (auto* grab = replacement->GetComponent<Grabbable>()) {
            grab->GetTransform()->SetParent(nullptr, true);
            // Set after un-parenting, where local scale equals world scale; under a scaled parent
            // the size would differ.
            grab->GetTransform()->SetLocalScale(engine::Vector3::One());
            grab->UpdateOriginalParent();
            grabbedBy->GrabGrabbable(grab);
        }
    }
    if (engine::Transform* bone = ShrinkBone.Get()) {
        bone->SetLocalScale(engine::Vector3::Zero());
        bone->GetGameObject()->SetActive(false);
    }
    if (engine::GameObject* stump = EnableOnDetach.Get()) stump->SetActive(true);
}

// Restores only bone and stump; a replacement already handed out stays as it is. The bone returns
// to scale one, not to a remembered scale.
void DetachableLimb::ReverseDismemberment() {
    if (engine::Transform* bone = ShrinkBone.Get()) {
        bone->GetGameObject()->SetActive(true);
        bone->SetLocalScale(engine::Vector3::One());
    }
    if (engine::GameObject* stump = EnableOnDetach.Get()) stump->SetActive(false);
}

}  // namespace Voq::Samples
