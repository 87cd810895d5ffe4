#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class GameObject;
}

namespace Game::Mobile {

/// Keeps the lobby video's still picture in front of the video until the menu video plays.
class MenuVideoPlayer final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> videoPreviewOccluder;

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(MenuVideoPlayer, videoPreviewOccluder)

private:
    void HideOccluder();
    engine::SubscriptionId _subscription = 0;
};

}  // namespace Game::Mobile
