/*
 * Connects two streams of state to the phone screens: game states switch whole screens on and off,
 * and control states are stored and passed on to listeners. OnStarted installs the shared HUD
 * services, subscribes to the controller and the manager, then applies the current game state;
 * OnDestroyed takes the subscriptions and services back. Target pictures arrive by a third path, a
 * listener added once the manager is ready.
 */
#include "mobile/ui/MobileUI.h"

#include "engine/core/GameObject.h"
#include "core/session/EnvironmentSwitcher.h"
#include "core/session/GameCharactersController.h"
#include "mobile/ads/AdsController.h"
#include "mobile/input/MobileController.h"
#include "mobile/ui/GameplayUI.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/InfoScreen.h"
#include "mobile/ui/LobbyScreen.h"
#include "mobile/ui/NewCustomerScreen.h"
#include "mobile/ui/ResultScreen.h"
#include "mobile/ui/TargetPicturePanel.h"
#include "mobile/ui/TargetPicturePopup.h"

namespace Game::Mobile {

void MobileUI::OnStarted() {
    InstallHudServices();
    // The phone controller derives the control state from what the player holds; the screens follow its reports.
    if (MobileController* controller = MobileController::Instance()) {
        _controller = controller;
        // This handler and the two on the manager capture a plain this, so OnDestroyed has to
        // unsubscribe them before the object goes.
        _controlSubscription =
                controller->OnControlStateChanged().Subscribe([this](ControlState s) { SetControlState(s); });
        // Written straight to the field, so no event is raised for the starting state; a listener
        // that needs it must read CurrentControlState.
        _controlState = controller->CurrentState();
    }
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    _manager = manager;
    _subscription = manager->OnGameStateChanged().Subscribe([this](GameManager::State s) { OnGameStateChanged(s); });
    // The result screen shows the stars of every finished session.
    _scoreSubscription = manager->OnSessionScoreReady().Subscribe([this](int stars) {
        if (ResultScreen* result = resultScreen.Get()) result->Show(stars, 0);
    });
    // Subscribing brings no report of the state already reached, so the screens are set for it
    // here.
    OnGameStateChanged(manager->CurrentState());
    // A hairstyle customer's target pictures go to the new-customer card and the HUD's small and enlarged pictures.
    engine::Ref<MobileUI> self(this);
    // The callback may run later, when this object is gone, hence the Ref and the fresh lookup of
    // the manager. The picture listener is not removed in OnDestroyed and checks the Ref on each
    // delivery.
    manager->RunWhenReady([self] {
        GameManager* m = GameManager::Instance();
        GameCharactersController* characters = m ? m->GetGameCharactersController() : nullptr;
        if (!self || !characters) return;
        characters->AddPictureListener([self](const std::vector<std::shared_ptr<engine::Texture>>& textures) {
            if (MobileUI* ui = self.Get()) ui->SetResultTextures(textures);
        });
    });
}

void MobileUI::SetResultTextures(const std::vector<std::shared_ptr<engine::Texture>>& targetTextures) {
    if (NewCustomerScreen* card = newCustomerScreen.Get()) card->SetResultTextures(targetTextures);
    if (GameplayUI* hud = gameplayUI.Get()) {
        if (TargetPicturePanel* panel = hud->TargetPicturePanelView()) panel->SetResultTextures(targetTextures);
        if (TargetPicturePopup* popup = hud->TargetPicturePopupView()) popup->SetResultTextures(targetTextures);
    }
}

void MobileUI::OnDestroyed() {
    // The Ref is empty if the controller went first, and then there is nothing left to unsubscribe
    // from.
    if (MobileController* controller = _controller.Get())
        controller->OnControlStateChanged().Unsubscribe(_controlSubscription);
    if (GameManager* manager = _manager.Get()) {
        manager->OnGameStateChanged().Unsubscribe(_subscription);
        manager->OnSessionScoreReady().Unsubscribe(_scoreSubscription);
    }
    // The services are shared, so they are cleared only if this object installed them; one
    // destroyed before it started leaves them as they were.
    if (_installedServices) {
        HudServices& services = HudServices::Current();
        services.showInterstitial = nullptr;
        services.showRewardedAd = nullptr;
        services.showNoAdsToast = nullptr;
        services.environmentSwitchInProgress = nullptr;
    }
    Singleton::OnDestroyed();
}

void MobileUI::InstallHudServices() {
    // The HUD's advertisement requests go through the placements' gateway, and a refused rewarded request shows this
    // registry's toast; each falls back to "nothing shown" once its component is gone.
    HudServices& services = HudServices::Current();
    services.showInterstitial = [](const std::string& placement, std::function<void(bool)> onComplete) {
        // The gateway is looked up on each request, so it may appear or go after installation.
        // Without it the callback gets false at once, so a caller waiting to continue is not left
        // hanging.
        if (AdsController* ads = AdsController::Instance())
            ads->ShowInterstitial(placement, std::move(onComplete));
        else if (onComplete)
            onComplete(false);
    };
    services.showRewardedAd = [](const std::string& placement, std::function<void(bool)> onComplete) {
        AdsController* ads = AdsController::Instance();
        // Without a gateway this returns false and onComplete is not called, so the caller has to
        // act on the return value.
        return ads && ads->ShowRewardedAd(placement, std::move(onComplete));
    };
    services.showNoAdsToast = [] {
        if (MobileUI* ui = Instance())
            if (InfoScreen* info = ui->Info()) info->ShowNoAds();
    };
    services.environmentSwitchInProgress = [] {
        const EnvironmentSwitcher* switcher = engine::Object::FindObjectOfType<EnvironmentSwitcher>();
        return switcher && switcher->SwitchEnvInProgress();
    };
    _installedServices = true;
}

void MobileUI::OnGameStateChanged(GameManager::State newState) {
    using State = GameManager::State;
    if (GameplayUI* hud = gameplayUI.Get()) hud->SetActive(newState == State::Session);
    // Results is only left alone here, not shown: the score handler does the showing. Going from
    // Session to Results therefore switches the HUD off and keeps the stars, whichever of the two
    // reports comes first.
    if (newState != State::Results)
        if (ResultScreen* result = resultScreen.Get()) result->Hide();
    if (LobbyScreen* lobby = lobbyScreen.Get()) lobby->SetActive(newState == State::Lobby);
    if (NewCustomerScreen* card = newCustomerScreen.Get()) card->SetActive(newState == State::NewCustomer);
}

void MobileUI::SetControlState(ControlState state) {
    // Stored before the event goes out, so a listener that reads CurrentControlState while
    // handling it sees the new value.
    _controlState = state;
    _onControlStateChanged.Invoke(state);
}

ControlState MobileUI::CurrentControlStateOrScene() {
    MobileUI* ui = Instance();
    return ui ? ui->CurrentControlState() : ControlState::SceneMode;
}

}  // namespace Game::Mobile
