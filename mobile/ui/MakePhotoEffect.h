#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace Game::Mobile {

/// The camera flash over the whole screen when a photo is taken.
class MakePhotoEffect final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float showTime = 0.1f;
    engine::Ease showEase = engine::Ease::Linear;
    float hideTime = 1.0f;
    engine::Ease hideEase = engine::Ease::OutSine;

    /// Completes a running flash, then fades the group in and out again and deactivates it.
    void Show();
    bool IsShowing() const { return _showAction.IsAlive(); }

    void OnDestroyed() override { _showAction.Kill(); }

    ENGINE_FIELDS(MakePhotoEffect, canvasGroup, showTime, showEase, hideTime, hideEase)

private:
    engine::Tween _showAction;
};

}  // namespace Game::Mobile
