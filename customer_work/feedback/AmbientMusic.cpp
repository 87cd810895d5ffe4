/*
 * Swaps the clip on the object's audio source for a randomly picked one and remembers its index,
 * so that the next pick can avoid it.
 */
#include "customer_work/feedback/AmbientMusic.h"

#include <span>

#include "core/utils/RandomUtils.h"

namespace Game {

engine::AudioSource* AmbientMusic::AudioSource() {
    if (!_audioSource) _audioSource = GetComponent<engine::AudioSource>();
    return _audioSource.Get();
}

void AmbientMusic::AssignNewClip() {
    int index = 0;
    auto clip = RandomUtils::GetRandomObjectNonRepeat(
            std::span<const std::shared_ptr<engine::AudioClip>>(backgroundMusicClips), _lastAudioClipIndex, index);
    // Stored before the source check, so the index advances even when nothing can be played.
    _lastAudioClipIndex = index;
    engine::AudioSource* source = AudioSource();
    if (!source) return;
    source->SetClip(std::move(clip));
    source->Play();
}

}  // namespace Game
