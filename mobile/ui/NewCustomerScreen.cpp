#include "mobile/ui/NewCustomerScreen.h"

#include "core/content/Scenario.h"
#include "core/session/BackgroundSphere.h"
#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mobile/ui/CountableTextPanel.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/TargetTexturesPanel.h"
#include "services_kit/remote_config/Skelvar.h"

namespace Game::Mobile {

void NewCustomerScreen::OnStarted() {
    if (engine::Button* button = playButton.Get()) button->OnClick().AddListener([this] { OnPlay(); });
}

void NewCustomerScreen::SetActive(bool isActive) {
    GetGameObject()->SetActive(isActive);
    if (!isActive) return;
    UpdateValues();
    if (CountableTextPanel* likes = likesPanel.Get()) likes->Show();
    if (CountableTextPanel* comments = commentsPanel.Get()) comments->Show();
}

void NewCustomerScreen::UpdateValues() {
    engine::Text* label = levelInfoText.Get();
    GameManager* manager = GameManager::Instance();
    if (!label || !manager) return;
    const auto scenario = manager->CurrentScenario();
    const int level = scenario ? scenario->ScenarioIndex() : 0;
    const std::string number = std::to_string(level);
    const std::string text = Services::RemoteConfig::Skelvar::GetLocalizedText("level.number", number);
    // Without a translation (no table yet) the number alone still tells the level.
    label->SetText(text.empty() ? number : text);
}

void NewCustomerScreen::SetResultTextures(const std::vector<std::shared_ptr<engine::Texture>>& targetTextures) {
    if (TargetTexturesPanel* panel = targetTexturesPanel.Get()) panel->SetResultTextures(targetTextures);
}

void NewCustomerScreen::OnPlay() {
    GameManager* manager = GameManager::Instance();
    // A click that reaches the card after the session started (the card hides at once) does nothing.
    if (!manager || manager->CurrentState() != GameManager::State::NewCustomer) return;
    // The state becomes Session at once, which hides this card before a second click can reach it.
    manager->StartGameSession(delayBeforeShowCharacter);
    if (BackgroundSphere* sphere = manager->GetBackgroundSphere()) sphere->Hide();
    HudServices::PlayClick(true);
}

}  // namespace Game::Mobile
