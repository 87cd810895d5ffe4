#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Game::Mobile {

class CameraBetterLookScreenControls;

/// The results-time offer of an extra prop for a rewarded advertisement. No scenario has a valid offer, so the screen
/// only hides itself when it starts and its buttons never run.
class BetterLookScreen final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> betterLookImage;
    engine::Ref<engine::Button> acceptOfferButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<CameraBetterLookScreenControls> cameraControls;

    /// Deactivates the screen and hides its camera controls.
    void Hide();
    void HandleAcceptOffer() {}
    void HandleNoThanks() {}

    void OnStarted() override;

    ENGINE_FIELDS(BetterLookScreen, betterLookImage, acceptOfferButton, noThanksButton, cameraControls)
};

}  // namespace Game::Mobile
