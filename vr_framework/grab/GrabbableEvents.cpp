/*
 * Caches the Grabbable and the input bridge at creation and remembers the latest grabber, for
 * subclasses' hooks to use.
 */
#include "vr_framework/grab/GrabbableEvents.h"

#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

void GrabbableEvents::OnCreated() {
    grab = GetComponent<Grabbable>();
    input = InputBridge::Instance();
}

void GrabbableEvents::OnGrab(Grabber* grabber) { thisGrabber = grabber; }

}  // namespace Voq
