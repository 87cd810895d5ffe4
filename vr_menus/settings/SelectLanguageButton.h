#pragma once

#include <string>

#include "core/shell/LanguagesConfig.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "vr_menus/widgets/ToggleButton.h"

namespace engine {
class Image;
}

namespace Game {

/// One language of the language choice: on while it is the saved language. A click chooses it (a radio
/// button), reports the choice and raises onClick with the button.
class SelectLanguageButton : public ToggleButton {
public:
    engine::Ref<engine::Image> languageIcon;
    engine::SerializedEvent<SelectLanguageButton*> onClick;
    std::string LanguageCode;

    /// Takes the language's code, then shows its current state. The flag is authored on the template: the
    /// engine has no loader of sprites by name.
    void Setup(const LanguageData& language);

    bool IsOn() const override;
    void SetIsOn(bool value) override;
    void OnClick() override;

    ENGINE_FIELDS_WITH_BASE(SelectLanguageButton, ToggleButton, languageIcon, LanguageCode)
};

}  // namespace Game
