#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace Game {

/// The shared player of interface sounds that the global manager hands out (the customer work implements it).
class ICommonAudioPlayer {
public:
    virtual ~ICommonAudioPlayer() = default;
    /// Plays clip on the shared sound-effect source, cutting off what it played.
    virtual void PlayCommonSfx(std::shared_ptr<engine::AudioClip> clip) = 0;
    /// Plays the interface click and, with playHaptic, its haptic.
    virtual void PlayClick(bool playHaptic) = 0;
};

}  // namespace Game
