/*
 * Looks up the component's key when it starts, recases the result and hands it to the text
 * component on the same object. The lookup passes no values, so placeholders such as "{1}" appear
 * literally, and an unknown key clears whatever text was there before.
 */
#include "services_kit/remote_config/SkelvarLocalizationText.h"

#include "services_kit/remote_config/SkelvarLocalization.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Services::RemoteConfig {

engine::Text* SkelvarLocalizationText::UiText() {
    // The flag is kept apart from the pointer so that a null result is remembered too, and an
    // object without a text component is searched only once.
    if (!_uiTextLookedUp) {
        _uiText = GetGameObject()->GetComponent<engine::Text>();
        _uiTextLookedUp = true;
    }
    return _uiText;
}

void SkelvarLocalizationText::OnStarted() {
    std::string text = SkelvarLocalization::GetLocalizedText(key);
    // ASCII casing only, whatever the process locale: multi-byte UTF-8 sequences pass through intact.
    if (textTransformation == TextTransformation::ToUpper)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    else if (textTransformation == TextTransformation::ToLower)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });

    if (auto* uiText = UiText())
        uiText->SetText(std::move(text));
    else
        engine::Log::Error("No Text component attached!!");
}

}  // namespace Services::RemoteConfig
