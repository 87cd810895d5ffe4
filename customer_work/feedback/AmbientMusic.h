#pragma once

#include <memory>
#include <vector>

#include "core/session/IAmbientMusicPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

/// The salon's background music: one random clip at a time, never the same clip twice in a row (when there is a
/// choice). The environment switcher replaces the clip list and asks for a new clip.
class AmbientMusic : public engine::MonoBehaviour, public IAmbientMusicPlayer {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> backgroundMusicClips;

    const std::vector<std::shared_ptr<engine::AudioClip>>& BackgroundMusicClips() const override {
        return backgroundMusicClips;
    }
    void SetBackgroundMusicClips(std::vector<std::shared_ptr<engine::AudioClip>> clips) override {
        backgroundMusicClips = std::move(clips);
    }
    /// The audio source of the same object, found on first use and kept.
    engine::AudioSource* AudioSource();
    /// Picks a clip other than the last one (when possible), sets it on the source and plays it. An empty list
    /// plays no clip.
    void AssignNewClip() override;
    /// Index of the clip played last (-1 before the first).
    int LastAudioClipIndex() const { return _lastAudioClipIndex; }

    ENGINE_FIELDS(AmbientMusic, backgroundMusicClips)

private:
    engine::Ref<engine::AudioSource> _audioSource;
    int _lastAudioClipIndex = -1;
};

}  // namespace Game
