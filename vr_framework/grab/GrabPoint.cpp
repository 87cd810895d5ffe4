/*
 * Finds the player's grabber for a given hand and uses it to line up the preview hand models
 * beneath a grab point.
 */
#include "vr_framework/grab/GrabPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq {

bool GrabPoint::FindGrabber(ControllerHand hand, Grabber*& grabber) {
    grabber = nullptr;
    auto* rig = engine::Object::FindObjectOfType<VoqPlayerController>();
    if (!rig) return false;
    for (Grabber* g : rig->GetComponentsInChildren<Grabber>(true)) {
        if (g->HandSide == hand) {
            grabber = g;
            return true;
        }
    }
    return false;
}

void GrabPoint::UpdatePreviewTransforms() {
    engine::Transform* left = GetTransform()->Find("LeftHandModelsEditorPreview");
    engine::Transform* right = GetTransform()->Find("RightHandModelsEditorPreview");
    Grabber* g = nullptr;
    // The offset is the grabber's local position negated: a grabber at (0.01, 0, 0) gives (-0.01,
    // 0, 0). The offsets are static, so a call changes them for all grab points, and a hand that
    // isn't found keeps its previous value.
    if (FindGrabber(ControllerHand::Left, g)) previewModelOffsetLeft = -g->GetTransform()->LocalPosition();
    if (FindGrabber(ControllerHand::Right, g)) previewModelOffsetRight = -g->GetTransform()->LocalPosition();
    if (left) left->SetLocalPositionAndRotation(previewModelOffsetLeft, engine::Quaternion::Identity());
    if (right) right->SetLocalPositionAndRotation(previewModelOffsetRight, engine::Quaternion::Identity());
}

}  // namespace Voq
