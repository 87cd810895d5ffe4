/*
 * Waits in a coroutine for the publisher client, then writes the translation and marks the text as
 * localised. OnStarted begins the wait, OnEnabled resumes it after a disabling, and SetKey clears
 * the mark to translate again.
 */
#include "core/shell/LocalizeText.h"

#include "engine/routine/Wait.h"
#include "engine/ui/Text.h"
#include "services_kit/remote_config/Skelvar.h"

namespace Game {

namespace {
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of blanks only has no first character to cut from. Otherwise "  ui.loading \t" gives
    // first 2 and last 11, a length of 10.
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
std::function<bool()>& ReadyCheck() {
    static std::function<bool()> check;
    return check;
}

bool ClientReady() {
    using Services::RemoteConfig::Skelvar;
    return ReadyCheck() ? ReadyCheck()() : Skelvar::CurrentState() == Skelvar::State::Initialized;
}
}  // namespace

void LocalizeText::SetClientReadyCheckForTests(std::function<bool()> ready) { ReadyCheck() = std::move(ready); }

void LocalizeText::OnStarted() {
    l10nKey = Trim(l10nKey);
    _isStarted = true;
    TryToLocalize();
}

void LocalizeText::OnEnabled() {
    // An enabling before the start is ignored, as the key is not trimmed yet.
    if (_isStarted) TryToLocalize();
}

void LocalizeText::TryToLocalize() {
    if (_localized) return;
    // Ends an earlier wait, so at most one routine writes the text.
    StopCoroutine(_localizationRoutine);
    _localizationRoutine = StartCoroutine(LocalizationRoutine());
}

void LocalizeText::SetKey(const std::string& key) {
    l10nKey = Trim(key);
    if (!_isStarted) return;  // the start localises it
    _localized = false;
    if (ClientReady()) {
        // A wait still pending from before would only write the text a second time.
        StopCoroutine(_localizationRoutine);
        if (auto* text = GetComponent<engine::Text>())
            text->SetText(Services::RemoteConfig::Skelvar::GetLocalizedText(l10nKey));
        _localized = true;
    } else if (GetGameObject()->ActiveInHierarchy()) {  // else its next enabling does
        TryToLocalize();
    }
}

engine::Routine LocalizeText::LocalizationRoutine() {
    using Services::RemoteConfig::Skelvar;
    co_await engine::Wait::Until([] { return ClientReady(); });
    // The key is read after the wait, so one set meanwhile is the one shown.
    if (auto* text = GetComponent<engine::Text>()) text->SetText(Skelvar::GetLocalizedText(l10nKey));
    _localized = true;
}

}  // namespace Game
