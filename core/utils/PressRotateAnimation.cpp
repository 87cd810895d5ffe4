#include "core/utils/PressRotateAnimation.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game::Utils {

ENGINE_REGISTER_COMPONENT(PressRotateAnimation, [](auto& type) {
    type.Method("ShowPressed", &PressRotateAnimation::ShowPressed)
            .Method("CancelRotateAction", &PressRotateAnimation::CancelRotateAction);
});

void PressRotateAnimation::OnStarted() { _nonPressedLocalRot = GetTransform()->LocalEulerAngles(); }

void PressRotateAnimation::ShowPressed(bool isPressed) {
    _pressAction.Kill();
    _pressAction = engine::TransformTween::LocalRotate(GetTransform(),
                                                       isPressed ? PressedLocalRot() : _nonPressedLocalRot, pressTime);
}

void PressRotateAnimation::CancelRotateAction() { _pressAction.Kill(); }

}  // namespace Game::Utils
