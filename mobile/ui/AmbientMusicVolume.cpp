/*
 * Fades the ambient music between two volumes as the game and control states change. OnStarted
 * finds the music, then waits for the game manager to be ready before Subscribe hooks both events.
 * The handlers choose a target volume and hand it to SmoothSetVolume, which keeps a single fade in
 * _changeVolumeAction. OnDestroyed stops that fade and drops the subscriptions.
 */
#include "mobile/ui/AmbientMusicVolume.h"

#include "customer_work/feedback/AmbientMusic.h"
#include "engine/audio/AudioSource.h"
#include "mobile/input/MobileController.h"

namespace Game::Mobile {

engine::AudioSource* AmbientMusicVolume::MusicSource() const {
    AmbientMusic* music = _ambientMusic.Get();
    return music ? music->AudioSource() : nullptr;
}

void AmbientMusicVolume::OnStarted() {
    _ambientMusic = engine::Ref<AmbientMusic>(engine::Object::FindObjectOfType<AmbientMusic>());
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<AmbientMusicVolume> self(this);
    manager->RunWhenReady([self] {
        if (AmbientMusicVolume* volume = self.Get()) volume->Subscribe();
    });
}

void AmbientMusicVolume::Subscribe() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<AmbientMusicVolume> self(this);
    _gameState = manager->OnGameStateChanged().SubscribeScoped([self](GameManager::State s) {
        if (AmbientMusicVolume* volume = self.Get()) volume->HandleGameState(s);
    });
    // The event reports only later changes, so a session already running at this point has to be
    // applied by hand.
    HandleGameState(manager->CurrentState());
    if (MobileController* controller = MobileController::Instance())
        _controlState = controller->OnControlStateChanged().SubscribeScoped([self](ControlState s) {
            if (AmbientMusicVolume* volume = self.Get()) volume->UpdateControlStateVolume(s);
        });
}

void AmbientMusicVolume::OnDestroyed() {
    _changeVolumeAction.Kill();
    _gameState.Reset();
    _controlState.Reset();
}

void AmbientMusicVolume::HandleGameState(GameManager::State state) {
    // Other states leave the volume, and a fade in progress, as they are.
    if (state == GameManager::State::Session || state == GameManager::State::Results) SmoothSetVolume(sceneModeVolume);
}

void AmbientMusicVolume::UpdateControlStateVolume(ControlState state) {
    SmoothSetVolume(state == ControlState::EditMode ? editModeVolume : sceneModeVolume);
}

void AmbientMusicVolume::SmoothSetVolume(float volume) {
    // Two live fades would both write the volume, so the old one ends before a new one is made,
    // even when no source is found.
    _changeVolumeAction.Kill();
    engine::AudioSource* source = MusicSource();
    if (!source) return;
    engine::Ref<engine::AudioSource> music(source);
    // The start is read from the source, so a fade interrupted at 0.7 on its way to 1.0 turns back
    // from 0.7 without a jump.
    _changeVolumeAction = engine::Tween::To([music] { return music ? music->Volume() : 0.0f; },
                                            [music](float v) {
                                                if (engine::AudioSource* s = music.Get()) s->SetVolume(v);
                                            },
                                            volume, changeVolumeTime)
                                  .SetEase(changeVolumeEase)
                                  .SetLink(source);
}

}  // namespace Game::Mobile
