/*
 * Stores the grabber before raising onGrab, so listeners can already read thisGrabber.
 */
#include "vr_framework/grab/GrabbableSceneEvents.h"

#include "vr_framework/grab/Grabber.h"

namespace Voq {

void GrabbableSceneEvents::OnGrab(Grabber* grabber) {
    thisGrabber = grabber;
    onGrab.Invoke(grabber);
}

}  // namespace Voq
