/*
 * Sets up a grabbable as a fixed hold and reports each grab and release to the player's
 * PlayerClimbing, on top of the normal grab handling.
 */
#include "vr_framework/locomotion/Climbable.h"

#include "engine/core/Object.h"
#include "vr_framework/locomotion/PlayerClimbing.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq {

void Climbable::OnStarted() {
    // The base start runs first, so the settings below have the last word.
    Grabbable::OnStarted();
    SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
    GrabPhysics = GrabPhysics::None;
    CanBeSnappedToSnapZone = false;
    TwoHandedDropBehavior = TwoHandedDropMechanic::None;
    if (BreakDistance == 1.0f) BreakDistance = 0.0f;  // never breaks away from the hand
    FindClimbing();
}

void Climbable::FindClimbing() {
    // Once found, the reference is kept. Until then every grab searches again, in case the player
    // appears after this hold has started.
    if (playerClimbing) return;
    if (VoqPlayerController* player = GetVoqPlayerController()) {
        playerClimbing = player->GetGameObject()->GetComponentInChildren<PlayerClimbing>(true);
    }
}

void Climbable::GrabItem(Grabber* grabbedBy) {
    FindClimbing();
    if (PlayerClimbing* climbing = playerClimbing.Get()) climbing->AddClimber(this, grabbedBy);
    Grabbable::GrabItem(grabbedBy);
}

void Climbable::DropItem(Grabber* droppedBy, bool /*resetVelocity*/, bool /*resetParent*/) {
    if (PlayerClimbing* climbing = playerClimbing.Get(); climbing && droppedBy) climbing->RemoveClimber(droppedBy);
    // The caller's reset flags are ignored; both are passed on as true.
    Grabbable::DropItem(droppedBy, true, true);
}

}  // namespace Voq
