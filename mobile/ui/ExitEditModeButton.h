#pragma once

#include <string_view>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"
#include "mobile/input/ControlState.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace Game::Mobile {

class SessionProgressView;

/// Leaves EditMode: the held tool goes back at once. Shown only in EditMode, with a "Done" look while the session is
/// ready to be finished.
class ExitEditModeButton : public engine::MonoBehaviour {
public:
    static constexpr std::string_view DoneTrigger = "Done";
    static constexpr std::string_view NotDoneTrigger = "NotDone";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> stateAnimator;
    /// The HUD's progress bar (set by the gameplay screen or in content).
    engine::Ref<SessionProgressView> progressView;
    engine::SerializedEvent<> onClicked;

    engine::SerializedEvent<>& OnClicked() { return onClicked; }
    virtual void SetActive(bool active);
    void SetReadyToCompleteLevel(bool ready);
    void OnClick();
    void HandleControlState(ControlState state);

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(ExitEditModeButton, button, stateAnimator, progressView)

private:
    engine::ScopedSubscription _controlState, _ready, _notReady;
    engine::SubscriptionId _click = 0;
};

}  // namespace Game::Mobile
