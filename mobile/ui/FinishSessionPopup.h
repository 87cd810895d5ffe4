#pragma once

#include <memory>
#include <string_view>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class Button;
}

namespace Game {
struct GameAdConfig;
struct HairGameConfig;
}  // namespace Game

namespace Game::Mobile {

/// The HUD's confirmation before a session ends: confirm runs the pre-complete interstitial (when the remote
/// switch asks for it) and then ends the session; cancel and close hide it. The popup stays up while the
/// advertisement runs, and only the first confirm of an opening counts.
class FinishSessionPopup : public engine::MonoBehaviour {
public:
    static constexpr std::string_view PreCompletePlacement = "interstitial.pre_complete";

    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> closePopupButton;

    /// The game's remote records (null before the global manager exists).
    std::shared_ptr<HairGameConfig> RemoteConfig() const;

    /// Shows or hides the popup; showing tells the session it is about to end and opens confirm again.
    void SetActive(bool active);
    /// The confirm button's click.
    void Confirm();
    /// The cancel and close buttons' click.
    void Cancel();
    /// Ends the session, then hides the popup.
    void EndSession();
    /// True from an accepted confirm until the popup is shown again.
    bool Confirmed() const { return _confirmed; }

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(FinishSessionPopup, confirmButton, cancelButton, closePopupButton)

private:
    void Bind();

    bool _bound = false;
    bool _confirmed = false;
    engine::SubscriptionId _confirmClick = 0, _cancelClick = 0, _closeClick = 0;
};

}  // namespace Game::Mobile
