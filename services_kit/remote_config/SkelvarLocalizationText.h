#pragma once
#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

#include <string>

namespace engine {
class Text;
}

namespace Services::RemoteConfig {

/// How a localised text is cased before it is shown.
enum class TextTransformation { AsIs = 0, ToLower = 1, ToUpper = 2 };
ENGINE_ENUM_NAMES(TextTransformation, AsIs, ToLower, ToUpper)

/// Shows one key's localised text on the text component of its object, once, at start. It shows "" when the
/// configuration is not in place by then; it does not follow later configurations.
class SkelvarLocalizationText : public engine::MonoBehaviour {
public:
    std::string key;                                                   ///< the text key
    TextTransformation textTransformation = TextTransformation::AsIs;  ///< casing applied to the text

    void OnStarted() override;

    ENGINE_FIELDS(SkelvarLocalizationText, key, textTransformation)

private:
    engine::Text* UiText();

    engine::Text* _uiText = nullptr;  // looked up on first use; lives as long as the object
    bool _uiTextLookedUp = false;
};

}  // namespace Services::RemoteConfig
