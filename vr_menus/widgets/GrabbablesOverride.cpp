/*
 * Adds hook calls around the base grab: after the base has started a remote grab, and before the
 * base resets it.
 */
#include "vr_menus/widgets/GrabbablesOverride.h"

#include "vr_framework/grab/GrabbableEvents.h"

namespace Game {

void GrabbablesOverride::GrabRemoteItem(Voq::Grabber* grabbedBy) {
    Grabbable::GrabRemoteItem(grabbedBy);
    for (const auto& e : Events())
        if (Voq::GrabbableEvents* hooks = e.Get()) hooks->OnRemoteGrabStart();
}

void GrabbablesOverride::ResetGrabbing() {
    // Runs on every reset, without asking whether a flight was under way.
    for (const auto& e : Events())
        if (Voq::GrabbableEvents* hooks = e.Get()) hooks->OnRemoteGrabStop();
    Grabbable::ResetGrabbing();
}

}  // namespace Game
