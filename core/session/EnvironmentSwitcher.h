#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/session/BackgroundSphere.h"
#include "core/session/EnvironmentObject.h"
#include "core/session/IAmbientMusicPlayer.h"
#include "core/utils/Cacheable.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/render/MaterialResources.h"
#include "engine/render/Material.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class AudioClip;
class Material;
}  // namespace engine

namespace Game {

class BackgroundSphere;
class EnvironmentObject;

/// One way of dressing the salon: its id for analytics, background music and an optional sky.
struct EnvironmentDescriptor {
    std::string name = "FooBar";
    std::vector<std::shared_ptr<engine::AudioClip>> backgroundMusicClips;
    std::shared_ptr<engine::Material> environmentSkybox;
    const std::vector<std::shared_ptr<engine::AudioClip>>& BackgroundMusicClips() const { return backgroundMusicClips; }
    ENGINE_FIELDS(EnvironmentDescriptor, name, backgroundMusicClips, environmentSkybox)
};

/// Switches the salon between its environments behind the closed background sphere and keeps the choice per chapter
/// in the user save record. A scene without environments is refused at start (logged) and every switch with it.
class EnvironmentSwitcher : public engine::MonoBehaviour {
public:
    static constexpr int DefaultEnvIndex = 0;

    std::vector<EnvironmentDescriptor> environments;

    const std::vector<EnvironmentDescriptor>& Environments() const { return environments; }
    void SetEnvironments(std::vector<EnvironmentDescriptor> value) { environments = std::move(value); }
    /// Switching is always offered.
    static constexpr bool IsEnvSwitchingEnabled() { return true; }

    /// Refused (false) while a switch runs, without environments, or when envIndex reduces to the stored index.
    /// Otherwise stores it, starts the switch and reports the environment set ("set_environment"); true.
    bool SwitchToEnvironment(int envIndex);
    /// SwitchToEnvironment(stored index + 1); from -1 this is 0.
    bool SwitchToTheNextEnvironment();
    /// The chapter's stored index (-1 until the player picks one, or without a chapter record).
    int CurrentEnvIndex() const;
    /// Reduces value into 0..count-1 (negative values too) and, when it differs from the stored index, raises
    /// OnEnvIndexUpdated, stores it and saves the user record. Nothing without environments.
    void SetCurrentEnvIndex(int value);
    /// The stored index is 0 or more.
    bool AnyEnvWasSet() const { return CurrentEnvIndex() >= 0; }
    /// The stored environment, else the first; null without environments.
    const EnvironmentDescriptor* CurrentEnv() const;
    /// Re-reads the saves; an index of 0 or less shows environment 0 without storing anything, a larger one is
    /// stored first; then the objects of that environment are shown.
    void InitSwitchToEnvironment(int envIndex);
    /// Shows exactly the objects of envIndex, makes the current environment's sky (when it has one) the scene's sky
    /// and gives its music to the ambient music player.
    void SwitchEnvironmentObjects(int envIndex);
    /// When clips differ from the ambient music player's list, the player takes them and plays a new clip; nothing
    /// without a player.
    void LoadEnvironmentBackgroundMusic(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
    bool SwitchEnvInProgress() const { return _switchInProgress; }
    bool CanSwitch() const { return !_switchInProgress; }
    engine::Event<int>& OnEnvIndexUpdated() { return _onEnvIndexUpdated; }
    /// Reduces a value into 0..count-1; count must be above 0.
    static int Wrap(int value, int count);

    void OnStarted() override;

    ENGINE_FIELDS(EnvironmentSwitcher, environments)

private:
    engine::Routine StartRoutine();
    engine::Routine SwitchEnvironmentRoutine(int envIndex);
    void FindObjects();
    IAmbientMusicPlayer* AmbientMusicPlayer();

    Cacheable<BackgroundSphere> _backgroundSphere{[] { return engine::Object::FindObjectOfType<BackgroundSphere>(); }};
    std::vector<engine::Ref<EnvironmentObject>> _objects;
    engine::Ref<IAmbientMusicPlayer> _ambientMusic;
    bool _switchInProgress = false;
    engine::Event<int> _onEnvIndexUpdated;
};

}  // namespace Game
