#pragma once

#include <functional>
#include <memory>

#include "core/shell/ICommonAudioPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

/// The global manager's player of shared interface sounds: the click every button plays, and one-off sounds. It
/// lives as long as the global manager, across scene loads.
class CommonAudioPlayer : public engine::MonoBehaviour, public ICommonAudioPlayer {
public:
    engine::Ref<engine::AudioSource> sfxPlayer;  ///< the source of the shared sounds
    std::shared_ptr<engine::AudioClip> clickSfx;

    /// The clip on sfxPlayer, played from the start (whatever it played is cut off). Nothing without a source.
    void PlayCommonSfx(std::shared_ptr<engine::AudioClip> clip) override;
    /// The click; then, with playHaptic, the click haptic (when one is installed).
    void PlayClick(bool playHaptic) override;
    /// The click haptic effect, installed by whoever holds the haptic configurations.
    void SetClickHaptic(std::function<void()> play) { _clickHaptic = std::move(play); }

    ENGINE_FIELDS(CommonAudioPlayer, sfxPlayer, clickSfx)

private:
    std::function<void()> _clickHaptic;
};

}  // namespace Game
