/*
 * Empties the button container on each enable, waits until the GlobalManager is ready and then
 * calls the step that adds buttons. AddSetLocaleButton makes one button from the template and
 * hooks its click to a refresh of the whole list.
 */
#include "vr_menus/settings/SelectLanguagePanel.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "engine/ui/LayoutGroup.h"

namespace Game {

engine::Routine SelectLanguagePanel::Rebuild() {
    if (engine::LayoutGroup* container = buttonsContainer.Get()) {
        engine::Transform* t = container->GetTransform();
        // Counts down so that removing a child cannot shift the indexes still to be visited.
        for (int i = t->ChildCount() - 1; i >= 0; --i) engine::Object::Destroy(t->GetChild(i)->GetGameObject());
    }
    _languageButtons.clear();
    co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
    AddSetLanguageButtons();
}

void SelectLanguagePanel::AddSetLocaleButton(const LanguageData& language) {
    SelectLanguageButton* templ = selectLanguageButtonTemplate.Get();
    engine::LayoutGroup* container = buttonsContainer.Get();
    if (!templ || !container) return;
    SelectLanguageButton* button = engine::Object::Instantiate(templ, container->GetTransform());
    button->Setup(language);
    // SelectLanguageButton raises onClick after it has set the code, so this refresh already sees
    // the new language and shows the former one as off.
    button->onClick.AddListener([this](SelectLanguageButton* b) { ForceUpdateButtons(b); });
    _languageButtons.emplace_back(button);
}

void SelectLanguagePanel::ForceUpdateButtons(SelectLanguageButton* /*button*/) {
    for (const auto& b : _languageButtons)
        if (SelectLanguageButton* button = b.Get()) button->Reinit();
}

}  // namespace Game
