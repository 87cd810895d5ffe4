/*
 * Swaps the menu between its level entries and the settings and reports each swap. OnStarted hooks
 * the button's pointer events; a click runs SwitchPanels, whose result then picks the icon and the
 * analytics id. No open or closed flag is kept: the state is read from the settings object, so
 * hiding that object elsewhere makes the next click open it.
 */
#include "vr_menus/settings/PanelSwitcher.h"

#include <string>

#include "core/analytics/GameplayEventSenders.h"
#include "core/io/Loaders.h"
#include "engine/audio/AudioSource.h"
#include "vr_menus/widgets/ButtonFeedbacksConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/chapter_menu/MenuPanel.h"

namespace Game {

void PanelSwitcher::OnStarted() {
    audioSource = GetComponent<engine::AudioSource>();
    if (Voq::PointerEvents* events = settingsEvents.Get()) {
        _click =
                events->OnPointerClickEvent.AddListener([this](engine::PointerEventData*) { OnSettingsButtonClick(); });
        _enter = events->OnPointerEnterEvent.AddListener([this](engine::PointerEventData*) {
            Play(hoverSFX);
            Paint(highlighColor);
        });
        _exit = events->OnPointerExitEvent.AddListener([this](engine::PointerEventData*) { Paint(resetColor); });
    }
    // The menu starts on the level entries, so the first click opens the settings.
    if (engine::GameObject* settings = settingsPanels.Get()) settings->SetActive(false);
}

void PanelSwitcher::OnDestroyed() {
    // The listeners capture this, so they must go before the object does.
    if (Voq::PointerEvents* events = settingsEvents.Get()) {
        events->OnPointerClickEvent.RemoveListener(_click);
        events->OnPointerEnterEvent.RemoveListener(_enter);
        events->OnPointerExitEvent.RemoveListener(_exit);
    }
}

void PanelSwitcher::OnSettingsButtonClick() {
    const bool shown = SwitchPanels();
    SwitchSettingsIcon(shown);
    Play(selectSFX);
    SendAnalyticsEvent(shown);
}

bool PanelSwitcher::SwitchPanels() {
    engine::GameObject* settings = settingsPanels.Get();
    engine::GameObject* levels = levelPanels.Get();
    engine::GameObject* reset = resetProgressPanel.Get();
    // Hierarchy state counts: settings switched on under a hidden parent are taken as not shown.
    const bool wasShown = settings && settings->ActiveInHierarchy();
    // Brings the levels back if the settings were shown, otherwise hides them. This comes before
    // the panel search below, which takes in active panels alone.
    if (levels) levels->SetActive(wasShown);
    if (!wasShown) {
        if (settings) settings->SetActive(true);
        if (reset) reset->SetActive(false);
        Lumbrix::Analytics::ShowSettingsMenuAnalytics::TrackEvent();
        return true;
    }
    if (levels)
        for (Zib::Corvella::MenuPanel* panel : levels->GetComponentsInChildren<Zib::Corvella::MenuPanel>())
            panel->StartHighlightAnimation();
    // Needs no null check, as wasShown is true only with a settings object.
    settings->SetActive(false);
    if (reset) reset->SetActive(false);
    const IO::Loaders::Settings& s = *IO::Loaders::settings;
    Lumbrix::Analytics::HideSettingsMenuAnalytics::TrackEvent(s.musicOn, s.sfxOn, s.extraControls, s.snapRotate,
                                                              s.HandMaterialID(),
                                                              s.rightHandUiPointer ? "Right" : "Left");
    return false;
}

void PanelSwitcher::SwitchSettingsIcon(bool shown) {
    // The icon shows where the next click leads: the menu sprite while the settings are open.
    if (engine::Image* image = settingsImage.Get()) image->SetSprite(shown ? menuSprite : settingsSprite);
}

void PanelSwitcher::SendAnalyticsEvent(bool shown) {
    Lumbrix::Analytics::ClickButtonAnalytics* click = clickButtonAnalytics.Get();
    if (!click) return;
    // The id must be set before OnClick, which reports it.
    click->buttonId = shown ? "open_settings" : "close_settings";
    click->OnClick();
}

void PanelSwitcher::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    ButtonFeedbacksConfig::Play(audioSource.Get(), clip);
}

void PanelSwitcher::Paint(engine::Color32 colour) {
    if (engine::Image* image = settingsImage.Get()) image->SetColor(colour);
}

}  // namespace Game
