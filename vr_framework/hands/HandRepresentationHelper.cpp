/*
 * Shows a hand while it is at least DistanceToShow from the other, calling SetActive just on a
 * change; if either transform is missing, nothing is touched.
 */
#include "vr_framework/hands/HandRepresentationHelper.h"

#include "engine/core/GameObject.h"

namespace Voq {

void HandRepresentationHelper::OnFrame() {
    engine::Transform* hand = HandToToggle.Get();
    engine::Transform* other = OtherHandTransform.Get();
    if (!hand || !other) return;
    const bool show = engine::Vector3::Distance(hand->Position(), other->Position()) >= DistanceToShow;
    if (hand->GetGameObject()->ActiveSelf() != show) hand->GetGameObject()->SetActive(show);
}

}  // namespace Voq
