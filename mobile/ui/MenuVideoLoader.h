#pragma once

#include <functional>

#include "core/utils/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"

namespace engine {
class VideoPlayer;
}

namespace Game::Mobile {

/// The lobby's background video: prepares the video player on its object and plays it once it is ready, a few
/// frames after preparation so the first picture is on screen, then tells the listeners (the occluder goes).
class MenuVideoLoader final : public Quendal::Utils::Singleton<MenuVideoLoader> {
public:
    /// Frames waited after preparation before the video counts as ready.
    static constexpr int kFramesAfterPrepare = 3;

    bool IsReady() const { return _isReady; }
    /// Listeners called once when the video plays.
    engine::Event<>& OnVideoReady() { return _onVideoReady; }
    engine::VideoPlayer* Player() const { return _videoPlayer.Get(); }

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Routine LoadRoutine();

    engine::Ref<engine::VideoPlayer> _videoPlayer;
    bool _isReady = false;
    engine::Event<> _onVideoReady;
};

}  // namespace Game::Mobile
