/*
 * Ties a language code to a toggle whose state is not stored but compared with the GlobalManager's
 * current code on each query.
 */
#include "vr_menus/settings/SelectLanguageButton.h"

#include "core/analytics/GameplayEventSenders.h"
#include "core/shell/GlobalManager.h"

namespace Game {

void SelectLanguageButton::Setup(const LanguageData& language) {
    LanguageCode = language.code;
    Reinit();
}

bool SelectLanguageButton::IsOn() const {
    const GlobalManager* manager = GlobalManager::Instance();
    return manager && manager->CurrentLanguageCode() == LanguageCode;
}

void SelectLanguageButton::SetIsOn(bool value) {
    GlobalManager* manager = GlobalManager::Instance();
    // False is ignored, so a language is left only by choosing another.
    if (!value || !manager) return;
    manager->SetCurrentLanguageCode(LanguageCode);
    Lumbrix::Analytics::SelectLanguageAnalyticsApi::TrackEvent(LanguageCode);
}

void SelectLanguageButton::OnClick() {
    SetIsOn(true);
    // IsOn is read again instead of passing true, because without a manager no choice has been
    // made.
    FireSetIsOnEvents(IsOn());
    onClick.Invoke(this);
}

}  // namespace Game
