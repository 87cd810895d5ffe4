#include "mobile/ui/MenuVideoLoader.h"

#include "engine/render/RenderTexture.h"
#include "engine/routine/Wait.h"
#include "engine/ui/VideoPlayer.h"

namespace Game::Mobile {

void MenuVideoLoader::OnCreated() {
    Singleton::OnCreated();
    _videoPlayer = GetComponent<engine::VideoPlayer>();
}

void MenuVideoLoader::OnStarted() { StartCoroutine(LoadRoutine()); }

engine::Routine MenuVideoLoader::LoadRoutine() {
    co_await engine::Wait::NextFrame();
    engine::VideoPlayer* player = _videoPlayer.Get();
    if (!player) co_return;
    if (!player->IsPrepared()) {
        player->Prepare();
        // A clip that cannot be read never becomes prepared: the video stays hidden behind its occluder.
        co_await engine::Wait::Until([this] {
            const engine::VideoPlayer* p = _videoPlayer.Get();
            return !p || p->IsPrepared();
        });
        // Three whole frames after the one that finished preparing, so the first picture is drawn.
        for (int i = 0; i < kFramesAfterPrepare; ++i) co_await engine::Wait::NextFrame();
        co_await engine::Wait::EndOfFrame();
        player = _videoPlayer.Get();
        if (!player) co_return;
    }
    player->Play();
    _isReady = true;
    _onVideoReady.Invoke();
}

void MenuVideoLoader::OnDestroyed() {
    Singleton::OnDestroyed();
    if (engine::VideoPlayer* player = _videoPlayer.Get())
        if (auto target = player->TargetTexture()) target->Release();
}

}  // namespace Game::Mobile
