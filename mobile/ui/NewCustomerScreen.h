#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
class Texture;
}  // namespace engine

namespace Game::Mobile {

class CountableTextPanel;
class TargetTexturesPanel;

/// The new-customer card: the level number, counted likes and comments, the target pictures and the play button that
/// starts the session.
class NewCustomerScreen final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> playButton;
    engine::Ref<TargetTexturesPanel> targetTexturesPanel;
    engine::Ref<engine::Text> levelInfoText;
    engine::Ref<CountableTextPanel> likesPanel;
    engine::Ref<CountableTextPanel> commentsPanel;
    float delayBeforeShowCharacter = 0.1f;

    /// Sets its object's active flag; showing fills in the level number and restarts both counters.
    void SetActive(bool isActive);
    /// Hands the target pictures to its panel.
    void SetResultTextures(const std::vector<std::shared_ptr<engine::Texture>>& targetTextures);
    /// The play button's handler: starts the session and opens the background sphere.
    void OnPlay();

    void OnStarted() override;

    ENGINE_FIELDS(NewCustomerScreen, playButton, targetTexturesPanel, levelInfoText, likesPanel, commentsPanel,
                  delayBeforeShowCharacter)

private:
    void UpdateValues();
};

}  // namespace Game::Mobile
