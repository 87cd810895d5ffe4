#pragma once

#include <functional>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace Game::Mobile {

/// The countdown ring of a focused advertisement lock: it fills over the remote showRewardedPanelDelay and then runs
/// its finish callback.
class ShowAdsTimer final : public engine::MonoBehaviour {
public:
    engine::Ease showEase = engine::Ease::Linear;
    engine::Ref<engine::Image> fillImage;

    /// Seconds the ring takes to fill (read anew each time it starts).
    static float ShowTime();
    /// Restarts the ring from empty; callback runs once it is full.
    void Show(std::function<void()> callback);
    /// Stops the fill and hides the ring.
    void Stop();
    void SetActive(bool isActive);
    bool IsRunning() const { return _timerAction.IsAlive(); }

    void OnDestroyed() override { _timerAction.Kill(); }

    ENGINE_FIELDS(ShowAdsTimer, showEase, fillImage)

private:
    engine::Tween _timerAction;
    std::function<void()> _finishCallback;
};

}  // namespace Game::Mobile
