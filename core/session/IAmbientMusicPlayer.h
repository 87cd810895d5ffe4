#pragma once

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace Game {

/// The salon's background music player (the customer work implements it; the environment switcher gives it the
/// music of the environment shown).
class IAmbientMusicPlayer {
public:
    virtual ~IAmbientMusicPlayer() = default;
    virtual const std::vector<std::shared_ptr<engine::AudioClip>>& BackgroundMusicClips() const = 0;
    virtual void SetBackgroundMusicClips(std::vector<std::shared_ptr<engine::AudioClip>> clips) = 0;
    /// Picks and plays a new clip of the list.
    virtual void AssignNewClip() = 0;
};

}  // namespace Game
