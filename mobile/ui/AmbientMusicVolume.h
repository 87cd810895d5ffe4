#pragma once

#include "core/session/GameManager.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "mobile/input/ControlState.h"

namespace engine {
class AudioSource;
}

namespace Game {
class AmbientMusic;
}

namespace Game::Mobile {

/// Lowers the salon music while a tool is held and brings it back when the tool is put down or a session starts
/// or ends.
class AmbientMusicVolume : public engine::MonoBehaviour {
public:
    float sceneModeVolume = 1.0f;
    float editModeVolume = 0.5f;
    float changeVolumeTime = 0.15f;
    engine::Ease changeVolumeEase = engine::Ease::InOutQuad;

    /// The scene's music source (null without ambient music).
    engine::AudioSource* MusicSource() const;
    /// Tweens the music's volume to volume over changeVolumeTime (a running change stops first).
    void SmoothSetVolume(float volume);
    void UpdateControlStateVolume(ControlState state);

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(AmbientMusicVolume, sceneModeVolume, editModeVolume, changeVolumeTime, changeVolumeEase)

private:
    void Subscribe();
    void HandleGameState(GameManager::State state);

    engine::Ref<AmbientMusic> _ambientMusic;
    engine::Tween _changeVolumeAction;
    engine::ScopedSubscription _gameState, _controlState;
};

}  // namespace Game::Mobile
