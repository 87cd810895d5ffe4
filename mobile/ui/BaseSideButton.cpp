/*
 * Switches the button's object on or off and replays a scale-up on showing; showing an already
 * visible button restarts it from zero.
 */
#include "mobile/ui/BaseSideButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game::Mobile {

void BaseSideButton::SetActive(bool isActive) {
    _showAction.Kill();
    GetGameObject()->SetActive(isActive);
    if (isActive) SmoothShow();
}

void BaseSideButton::SmoothShow() {
    // Direct callers skip SetActive, so a running pop-in is stopped here too.
    _showAction.Kill();
    _showAction = engine::TransformTween::Scale(GetTransform(), engine::Vector3::Zero(), engine::Vector3::One(), 0.15f)
                          .SetEase(engine::Ease::OutBack)
                          .SetLink(GetGameObject());
}

}  // namespace Game::Mobile
