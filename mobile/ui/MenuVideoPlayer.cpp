/*
 * Keeps the occluder in front until the loader reports the video ready, and unsubscribes on
 * destruction because the callback captures this.
 */
#include "mobile/ui/MenuVideoPlayer.h"

#include "engine/core/GameObject.h"
#include "mobile/ui/MenuVideoLoader.h"

namespace Game::Mobile {

void MenuVideoPlayer::OnStarted() {
    if (engine::GameObject* occluder = videoPreviewOccluder.Get()) occluder->SetActive(true);
    MenuVideoLoader* loader = MenuVideoLoader::Instance();
    if (!loader) return;
    _subscription = loader->OnVideoReady().Subscribe([this] { HideOccluder(); });
    // A loader that became ready earlier does not raise the event again, so its flag is checked
    // too.
    if (loader->IsReady()) HideOccluder();
}

void MenuVideoPlayer::OnDestroyed() {
    if (MenuVideoLoader* loader = MenuVideoLoader::Instance()) loader->OnVideoReady().Unsubscribe(_subscription);
}

void MenuVideoPlayer::HideOccluder() {
    if (engine::GameObject* occluder = videoPreviewOccluder.Get()) occluder->SetActive(false);
}

}  // namespace Game::Mobile
