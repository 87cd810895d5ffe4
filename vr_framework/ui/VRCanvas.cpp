/*
 * Passes its canvas to the UI module on start, creating the module if none exists.
 */
#include "vr_framework/ui/VRCanvas.h"

#include "engine/ui/Canvas.h"
#include "vr_framework/ui/VRUISystem.h"

namespace Voq {

void VRCanvas::OnStarted() { VRUISystem::Instance()->AddCanvas(GetComponent<engine::Canvas>()); }

}  // namespace Voq
