#pragma once

#include <memory>
#include <vector>

#include "core/shell/LanguagesConfig.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "vr_menus/settings/SelectLanguageButton.h"

namespace engine {
class LayoutGroup;
}

namespace Game {

/// The language choice: rebuilt each time it is enabled. This game offers no language buttons.
class SelectLanguagePanel : public engine::MonoBehaviour {
public:
    std::shared_ptr<LanguagesConfig> languagesConfig;
    engine::Ref<SelectLanguageButton> selectLanguageButtonTemplate;
    engine::Ref<engine::LayoutGroup> buttonsContainer;

    /// Adds no button: the language is not chosen in this menu.
    void AddSetLanguageButtons() {}
    void AddSetLocaleButton(const LanguageData& language);
    /// Shows every button's state again, so that exactly the chosen language is on.
    void ForceUpdateButtons(SelectLanguageButton* button);
    const std::vector<engine::Ref<SelectLanguageButton>>& LanguageButtons() const { return _languageButtons; }

    void OnEnabled() override { StartCoroutine(Rebuild()); }

    ENGINE_FIELDS(SelectLanguagePanel, languagesConfig, selectLanguageButtonTemplate, buttonsContainer)

private:
    engine::Routine Rebuild();
    std::vector<engine::Ref<SelectLanguageButton>> _languageButtons;
};

}  // namespace Game
