/*
 * Shows or hides a side panel by switching its object on or off, and on showing either places it
 * at visibleXPos or slides it there from local x 0.
 */
#include "vr_menus/picker/SelectionPanelAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game {

void SelectionPanelAnimator::SetPanelVisible(bool isVisible, bool instant) {
    // An earlier slide must stop first, or it would keep moving the panel after a hide or an
    // instant placement.
    CancelChangeVisibilityAction();
    if (!isVisible) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    ShowPanel(instant);
}

void SelectionPanelAnimator::ShowPanel(bool instant) {
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->LocalPosition();
    if (instant) {
        t->SetLocalPosition({visibleXPos, p.y, p.z});
        return;
    }
    // Only x is animated; y and z keep their current values. The link ties the tween to this
    // object.
    t->SetLocalPosition({0.0f, p.y, p.z});
    _changeVisibilityAction = engine::TransformTween::LocalMoveX(t, visibleXPos, showDuration);
    _changeVisibilityAction.SetEase(showEase).SetLink(GetGameObject());
}

}  // namespace Game
