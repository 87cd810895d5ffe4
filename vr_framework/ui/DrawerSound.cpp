/*
 * Turns a stream of drawer values into two one-shot clips played at the object's position. Each
 * sound has its own latch, set when its clip plays and cleared by a later value on the other side
 * of its threshold.
 */
#include "vr_framework/ui/DrawerSound.h"

#include "engine/core/Transform.h"
#include "vr_framework/grab/VRUtils.h"

namespace Voq {

void DrawerSound::OnDrawerUpdate(float drawerValue) {
    if (drawerValue < DrawerOpenValue && !playedOpenSound && DrawerOpenSound) {
        VRUtils::Instance()->PlaySpatialClipAt(DrawerOpenSound, GetTransform()->Position(), 1.0f, 1.0f, 0.0f);
        playedOpenSound = true;
    }
    // A value exactly equal to the threshold neither plays the sound nor re-arms it.
    if (drawerValue > DrawerOpenValue) playedOpenSound = false;
    if (drawerValue > DrawerCloseValue && !playedCloseSound && DrawerCloseSound) {
        VRUtils::Instance()->PlaySpatialClipAt(DrawerCloseSound, GetTransform()->Position(), 1.0f, 1.0f, 0.0f);
        playedCloseSound = true;
    }
    if (drawerValue < DrawerCloseValue) playedCloseSound = false;
}

}  // namespace Voq
