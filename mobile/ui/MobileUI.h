#pragma once

#include <memory>
#include <vector>

#include "core/session/GameManager.h"
#include "core/utils/Singleton.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "mobile/input/ControlState.h"

namespace engine {
class Texture;
}

namespace Game::Mobile {

class GameplayUI;
class MobileController;
class InfoScreen;
class LobbyScreen;
class NewCustomerScreen;
class SettingsScreen;
class TargetScreen;
class TransitionScreen;
class ResultScreen;
class RateAppPopup;
class StarsTransitionController;
class UnlockToolScreen;

/// The registry of the phone screens, and the switch of the four full-screen layers by game state: the HUD in a
/// session, the lobby in the lobby, the new-customer card for a new customer; every state but Results hides the
/// result screen. It also relays the phone's control state to the screens: it follows the phone controller's reports
/// (SetControlState takes them, also from tests), and the HUD, the target point and the advertisement timer follow OnControlStateChanged.
/// While it lives it provides the HUD's advertisement, toast and environment services.
class MobileUI final : public Quendal::Utils::Singleton<MobileUI> {
public:
    engine::Ref<GameplayUI> gameplayUI;
    engine::Ref<TargetScreen> targetScreen;
    engine::Ref<ResultScreen> resultScreen;  ///< shown with the session's stars, hidden outside Results
    engine::Ref<LobbyScreen> lobbyScreen;
    engine::Ref<SettingsScreen> settingsScreen;
    engine::Ref<NewCustomerScreen> newCustomerScreen;
    engine::Ref<InfoScreen> infoScreen;
    engine::Ref<TransitionScreen> transitionScreen;
    engine::Ref<UnlockToolScreen> unlockToolScreen;
    engine::Ref<StarsTransitionController> starsTransition;
    engine::Ref<RateAppPopup> rateAppPopup;

    GameplayUI* GameplayUi() const { return gameplayUI.Get(); }
    TargetScreen* TargetScreenView() const { return targetScreen.Get(); }
    LobbyScreen* Lobby() const { return lobbyScreen.Get(); }
    SettingsScreen* Settings() const { return settingsScreen.Get(); }
    NewCustomerScreen* NewCustomer() const { return newCustomerScreen.Get(); }
    InfoScreen* Info() const { return infoScreen.Get(); }
    TransitionScreen* Transition() const { return transitionScreen.Get(); }
    ResultScreen* Result() const { return resultScreen.Get(); }
    UnlockToolScreen* UnlockScreen() const { return unlockToolScreen.Get(); }
    StarsTransitionController* StarsTransition() const { return starsTransition.Get(); }
    RateAppPopup* RateApp() const { return rateAppPopup.Get(); }

    /// Hands a customer's target pictures to the new-customer card and the HUD's small and enlarged pictures.
    void SetResultTextures(const std::vector<std::shared_ptr<engine::Texture>>& targetTextures);
    /// Applies the screen table for newState.
    void OnGameStateChanged(GameManager::State newState);

    /// The phone's control state as last reported (SceneMode at first).
    ControlState CurrentControlState() const { return _controlState; }
    /// Reports the control state; raises OnControlStateChanged on every report (a repeated EditMode restarts the
    /// advertisement countdown).
    void SetControlState(ControlState state);
    engine::Event<ControlState>& OnControlStateChanged() { return _onControlStateChanged; }
    /// The control state of the instance, SceneMode without one.
    static ControlState CurrentControlStateOrScene();

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(MobileUI, gameplayUI, targetScreen, resultScreen, lobbyScreen, settingsScreen, newCustomerScreen,
                  infoScreen, transitionScreen, unlockToolScreen, starsTransition, rateAppPopup)

private:
    void InstallHudServices();
    bool _installedServices = false;
    ControlState _controlState = ControlState::SceneMode;
    engine::Event<ControlState> _onControlStateChanged;
    engine::Ref<GameManager> _manager;
    engine::SubscriptionId _subscription = 0;
    engine::SubscriptionId _scoreSubscription = 0;
    engine::Ref<MobileController> _controller;
    engine::SubscriptionId _controlSubscription = 0;
};

}  // namespace Game::Mobile
