#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Game::Mobile {

/// Base of the buttons at the side of the HUD: it pops in with a short scale animation whenever it is shown.
class BaseSideButton : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> button;

    engine::Transform* Transform() const { return GetTransform(); }
    /// Stops the pop-in, sets the object's active flag and, when showing, pops it in from scale 0.
    virtual void SetActive(bool isActive);
    /// Scales the button from 0 to 1 over 0.15 s with an out-back ease.
    void SmoothShow();
    /// Whether the pop-in runs.
    bool IsShowing() const { return _showAction.IsAlive(); }

    void OnDestroyed() override { _showAction.Kill(); }

    ENGINE_FIELDS(BaseSideButton, button)

private:
    engine::Tween _showAction;
};

}  // namespace Game::Mobile
