/*
 * Runs an endless routine that waits a random time, plays a clip and waits for it to end, so the
 * pause counts from the end of one clip to the start of the next. The index of the last clip lives
 * in the component, so a loop restarted by a new enabling still avoids repeating it.
 */
#include "customer_work/feedback/RandomDelaySFX.h"

#include <span>

#include "core/utils/RandomUtils.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/routine/Wait.h"

namespace Game {

void RandomDelaySFX::OnEnabled() {
    if (!_enabledOnce) {
        _enabledOnce = true;
        if (overlayingSFXClips.empty()) {
            engine::Object::Destroy(GetGameObject());
            return;
        }
        _audioSource = GetComponent<engine::AudioSource>();
    }
    // A routine stops with its object's deactivation; each enabling starts the loop again.
    if (_audioSource) StartCoroutine(Loop());
}

engine::Routine RandomDelaySFX::Loop() {
    while (true) {
        co_await engine::Wait::Seconds(engine::Random::Range(minWaitTime, maxWaitTime));
        engine::AudioSource* source = _audioSource.Get();
        // The source may have gone during the pause; the loop then ends for good until the next
        // enabling.
        if (!source) co_return;
        int index = 0;
        source->SetClip(RandomUtils::GetRandomObjectNonRepeat(
                std::span<const std::shared_ptr<engine::AudioClip>>(overlayingSFXClips), _lastAudioClipIndex, index));
        _lastAudioClipIndex = index;
        source->Play();
        // The reference is tested on each check, so a source destroyed while playing ends this
        // wait.
        co_await engine::Wait::While([this] { return _audioSource && _audioSource->IsPlaying(); });
    }
}

}  // namespace Game
