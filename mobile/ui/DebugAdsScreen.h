#pragma once

#include <functional>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Game::Mobile {

/// A mock advertisement screen for developers: cancel answers the remembered callback with false, complete with true.
/// Nothing in the game opens it.
class DebugAdsScreen final : public engine::MonoBehaviour {
public:
    bool allowShowAds = true;
    float adsDuration = 1.0f;
    engine::Ease progressEase = engine::Ease::InOutQuad;
    engine::Ref<engine::Image> fillProgressImage;
    engine::Ref<engine::Button> cancelButton, completeButton;

    /// Remembers the callback the next cancel or complete answers.
    void SetCallback(std::function<void(bool)> onComplete) { _onCompleteCallback = std::move(onComplete); }
    /// Stops the progress, deactivates the screen, empties the fill and disables the complete button.
    void Hide();

    void OnStarted() override;
    void OnDestroyed() override { _adsAction.Kill(); }

    ENGINE_FIELDS(DebugAdsScreen, allowShowAds, adsDuration, progressEase, fillProgressImage, cancelButton,
                  completeButton)

private:
    void Finish(bool success);

    engine::Tween _adsAction;
    std::function<void(bool)> _onCompleteCallback;
};

}  // namespace Game::Mobile
