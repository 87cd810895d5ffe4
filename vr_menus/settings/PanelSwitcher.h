/*
 * Declares the component behind the settings button. Scene references and sounds are public fields
 * set from outside, while the listener ids and the audio source are private and filled by
 * OnStarted. The settingsEvents reference must be in place before that, as the listeners are
 * attached there once.
 */
#pragma once

#include <memory>

#include "core/analytics/ClickButtonAnalytics.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color32.h"

namespace engine {
class AudioSource;
class Image;
class Sprite;
}  // namespace engine

namespace Voq {
class PointerEvents;
}

namespace Game {

/// The menu panel's switch between the chapter entries and the settings: its button flips the two groups,
/// changes its icon, sounds and reports the change.
class PanelSwitcher : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> levelPanels;
    engine::Ref<engine::GameObject> settingsPanels;
    // Hidden on each switch, in both directions.
    engine::Ref<engine::GameObject> resetProgressPanel;
    std::shared_ptr<engine::Sprite> settingsSprite;
    // Used while the settings are open; settingsSprite while they are closed.
    std::shared_ptr<engine::Sprite> menuSprite;
    engine::Ref<engine::Image> settingsImage;
    // Source of the click, enter and exit events; without it the switch works only by direct
    // calls.
    engine::Ref<Voq::PointerEvents> settingsEvents;
    std::shared_ptr<engine::AudioClip> hoverSFX;
    std::shared_ptr<engine::AudioClip> selectSFX;
    engine::Ref<Lumbrix::Analytics::ClickButtonAnalytics> clickButtonAnalytics;
    // Laid on settingsImage when the pointer enters the button; resetColor replaces it on exit.
    engine::Color32 highlighColor{255, 255, 255, 255};
    engine::Color32 resetColor{255, 255, 255, 255};

    void OnSettingsButtonClick();
    /// Flips the groups; true when the settings are now shown.
    bool SwitchPanels();
    void SwitchSettingsIcon(bool shown);
    void SendAnalyticsEvent(bool shown);
    void PlaySelectSFX() { Play(selectSFX); }
    void PlayHoverSFX() { Play(hoverSFX); }

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(PanelSwitcher, levelPanels, settingsPanels, resetProgressPanel, settingsImage, settingsEvents,
                  hoverSFX, selectSFX, clickButtonAnalytics, highlighColor, resetColor)

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void Paint(engine::Color32 colour);
    engine::Ref<engine::AudioSource> audioSource;
    // Kept so that OnDestroyed can remove exactly these listeners; 0 until OnStarted attaches
    // them.
    engine::SubscriptionId _click = 0, _enter = 0, _exit = 0;
};

}  // namespace Game
