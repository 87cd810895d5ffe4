#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Game::Mobile {

/// The lobby's play button: a tap shows the transition screen and, delayBeforePlay seconds later, calls the first
/// customer. Taps during an environment switch, or before the button is enabled again, are ignored, so one tap
/// starts exactly one new session.
class PlayButton final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Button> button;
    float delayBeforePlay = 1.8f;

    void OnClick();
    /// Calls the first customer (the lobby gives way to the new-customer card).
    void DoClickAction();
    bool ReadyForClick() const { return _readyForClick; }

    void OnStarted() override;
    void OnEnabled() override { _readyForClick = true; }

    ENGINE_FIELDS(PlayButton, button, delayBeforePlay)

private:
    engine::Routine PlayAfterDelay();
    bool _readyForClick = true;
};

}  // namespace Game::Mobile
