#pragma once

#include <memory>

#include "core/shell/ICommonAudioPlayer.h"
#include "customer_work/feedback/HapticConfigsSet.h"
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
    std::shared_ptr<HapticConfigsSet> hapticConfigsSet;
    engine::Ref<engine::AudioSource> sfxPlayer;  ///< the source of the shared sounds
    std::shared_ptr<engine::AudioClip> clickSfx;

    /// The game's haptic configurations (null when none is authored).
    HapticConfigsSet* ConfigsSet() const { return hapticConfigsSet.get(); }

    /// The clip on sfxPlayer, played from the start (whatever it played is cut off). Nothing without a source.
    void PlayCommonSfx(std::shared_ptr<engine::AudioClip> clip) override;
    /// The click; then, with playHaptic, the set's click configuration (when both exist).
    void PlayClick(bool playHaptic) override;

    ENGINE_FIELDS(CommonAudioPlayer, hapticConfigsSet, sfxPlayer, clickSfx)
};

}  // namespace Game
