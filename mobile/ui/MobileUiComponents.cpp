/*
 * Fills the engine's component registry with the phone interface's component types, each under a
 * text name, and attaches named methods to some of them. RegisterMobileUiComponents is the entry
 * point: it registers the screens, results and advertisement types itself and calls helpers for
 * the progression, photo and developer groups. It has to run before a scene that names these types
 * is loaded, as the screen tests do by calling it before they boot.
 */
#include "mobile/ui/MobileUiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/EventFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/ui/Button.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystickWidget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "mobile/ads/AdsController.h"
#include "mobile/ads/InterstitialAdsController.h"
#include "mobile/ads/WatchAdInTimerView.h"
#include "mobile/ui/AutoRestoreRotation.h"
#include "mobile/ui/BaseSideButton.h"
#include "mobile/ui/CountableTextPanel.h"
#include "mobile/ui/EnvSwitchPanel.h"
#include "mobile/ui/GameplayUI.h"
#include "mobile/ui/InfoScreen.h"
#include "mobile/ui/LobbyScreen.h"
#include "mobile/ui/MenuVideoLoader.h"
#include "mobile/ui/MenuVideoPlayer.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/NewCustomerScreen.h"
#include "engine/render/MaterialResources.h"
#include "mobile/ui/PhotoImageFrame.h"
#include "mobile/ui/TargetPicturePanel.h"
#include "mobile/ui/TargetPicturePopup.h"
#include "mobile/ui/PlayButton.h"
#include "mobile/ui/RotateChairPanel.h"
#include "mobile/ui/SceneEventMobileInputHandler.h"
#include "mobile/ui/SessionStarView.h"
#include "mobile/ui/SettingsButton.h"
#include "mobile/ui/SettingsScreen.h"
#include "mobile/ui/SwitchEnvironmentButton.h"
#include "mobile/ui/TargetScreen.h"
#include "mobile/ui/TargetTexturesPanel.h"
#include "mobile/ui/TransitionScreen.h"
#include "mobile/ui/UIImageOffsetAnim.h"
#include "mobile/ui/UIWidthDistanceConstraint.h"
#include "mobile/tools/TurnOnTimerView.h"
#include "core/shell/LocalizeText.h"
#include "mobile/progression/ProgressionComponents.h"
#include "mobile/progression/UnlockToolScreen.h"
#include "mobile/ui/RateAppPopup.h"
#include "mobile/ui/ResultMultiplierPanel.h"
#include "mobile/ui/ResultScreen.h"
#include "mobile/ui/ResultStarsPanel.h"
#include "mobile/ui/StarsTransitionController.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "mobile/ui/AutoConfigsViewController.h"
#include "mobile/ui/CameraBetterLookScreenControls.h"
#include "mobile/ui/PhotoImageFrame.h"
#include "mobile/ui/SharePhotoBackgrounds.h"
#include "mobile/ui/BetterLookScreen.h"
#include "mobile/ui/DebugAdsScreen.h"
#include "mobile/ui/DebugRateUsButton.h"
#include "mobile/ui/MakePhotoEffect.h"
#include "mobile/ui/ShareResultPopup.h"
#include "mobile/ui/TakePhotoButton.h"
#include "mobile/ui/TestAdsScreen.h"

namespace Game::Mobile {

namespace {

/// The result screen's photo and share, the better-look screen and the developer screens.
void RegisterPhotoAndDebugComponents() {
    using engine::ComponentRegistry;
    // The text name and the function pointer are separate: renaming the C++ function changes only
    // the pointer, and the text must stay the same for whatever refers to it.
    ComponentRegistry::Register<TakePhotoButton>("TakePhotoButton")
            .Method("HandleClick", &TakePhotoButton::HandleClick);
    ComponentRegistry::Register<MakePhotoEffect>("MakePhotoEffect").Method("Show", &MakePhotoEffect::Show);
    // Method calls are chained on the value Register returns, so both names belong to
    // ShareResultPopup. The semicolon goes after the last one.
    ComponentRegistry::Register<ShareResultPopup>("ShareResultPopup")
            .Method("OnShareClick", &ShareResultPopup::OnShareClick)
            .Method("Hide", &ShareResultPopup::Hide);
    ComponentRegistry::Register<PreviewBgButton>("PreviewBgButton").Method("ApplyBg", &PreviewBgButton::ApplyBg);
    ComponentRegistry::Register<BackgroundAdsLockPanel>("BackgroundAdsLockPanel")
            .Method("Unlock", &BackgroundAdsLockPanel::Unlock);
    // With no Method call, the type is known by name but none of its functions is offered by name
    // here.
    ComponentRegistry::Register<BetterLookScreen>("BetterLookScreen");
    ComponentRegistry::Register<TestAdsScreen>("TestAdsScreen").Method("Refresh", &TestAdsScreen::Refresh);
    ComponentRegistry::Register<DebugRateUsButton>("DebugRateUsButton");
    ComponentRegistry::Register<AutoConfigsViewController>("AutoConfigsViewController");
    ComponentRegistry::Register<DebugAdsScreen>("DebugAdsScreen");
}

}  // namespace

// Everything goes through static calls on the registry, so the effect outlives this function and
// needs no engine object. The screen tests call it in their SetUp, so it can run several times in
// one process, and repeating a registration has to stay harmless. A type that code adds with
// AddComponent, as the animator test does with MobileStandingCharacterAnimator, is not created
// through a name.
void RegisterMobileUiComponents() {
    using engine::ComponentRegistry;
    // The fields of MobileUI refer to screens such as GameplayUI, LobbyScreen and InfoScreen,
    // which have their own entries below. A new screen field needs its type registered as well, if
    // the scene is to create it by name.
    ComponentRegistry::Register<MobileUI>("MobileUI");
    ComponentRegistry::Register<GameplayUI>("GameplayUI");
    ComponentRegistry::Register<LobbyScreen>("LobbyScreen").Method("DebugShow", &LobbyScreen::DebugShow);
    ComponentRegistry::Register<NewCustomerScreen>("NewCustomerScreen");
    ComponentRegistry::Register<CountableTextPanel>("CountableTextPanel").Method("Show", &CountableTextPanel::Show);
    ComponentRegistry::Register<TargetTexturesPanel>("TargetTexturesPanel");
    // Only Enlarge is offered by name. SetResultTextures is called directly from MobileUI, so it
    // needs no entry, and the same holds for the popup below.
    ComponentRegistry::Register<TargetPicturePanel>("TargetPicturePanel")
            .Method("Enlarge", &TargetPicturePanel::Enlarge);
    ComponentRegistry::Register<TargetPicturePopup>("TargetPicturePopup")
            .Method("Show", &TargetPicturePopup::Show)
            .Method("Hide", &TargetPicturePopup::Hide);
    ComponentRegistry::Register<PhotoImageFrame>("PhotoImageFrame");
    ComponentRegistry::Register<TargetScreen>("TargetScreen");
    // ShowNoAds is reached in two ways: by this name, and directly from the showNoAdsToast service
    // that MobileUI installs. A change to it affects both.
    ComponentRegistry::Register<InfoScreen>("InfoScreen")
            .Method("ShowNoAds", &InfoScreen::ShowNoAds)
            .Method("ShowLowRate", &InfoScreen::ShowLowRate)
            .Method("ForceHide", &InfoScreen::ForceHide);
    ComponentRegistry::Register<SettingsScreen>("SettingsScreen")
            .Method("Show", &SettingsScreen::Show)
            .Method("Hide", &SettingsScreen::Hide);
    ComponentRegistry::Register<BaseSideButton>("BaseSideButton").Method("SmoothShow", &BaseSideButton::SmoothShow);
    // PlayButton and SettingsButton both use the name OnClick. Each is attached to its own type's
    // entry, so method names need to be distinct only within one type.
    ComponentRegistry::Register<PlayButton>("PlayButton").Method("OnClick", &PlayButton::OnClick);
    ComponentRegistry::Register<SettingsButton>("SettingsButton").Method("OnClick", &SettingsButton::OnClick);
    ComponentRegistry::Register<TransitionScreen>("TransitionScreen").Method("Show", &TransitionScreen::Show);
    // The results: the result screen, its stars and title, the flying stars, and the unlock screen.
    ComponentRegistry::Register<ResultScreen>("ResultScreen").Method("OnContinueClick", &ResultScreen::OnContinueClick);
    ComponentRegistry::Register<ResultContinueButton>("ResultContinueButton");
    ComponentRegistry::Register<CameraResultScreenControls>("CameraResultScreenControls");
    ComponentRegistry::Register<ResultStarsPanel>("ResultStarsPanel");
    ComponentRegistry::Register<ResultStar>("ResultStar");
    ComponentRegistry::Register<ResultText>("ResultText");
    ComponentRegistry::Register<StarsTransitionController>("StarsTransitionController");
    ComponentRegistry::Register<TransitionStarView>("TransitionStarView");
    ComponentRegistry::Register<ResultMultiplierPanel>("ResultMultiplierPanel")
            .Method("HandleGet", &ResultMultiplierPanel::HandleGet)
            .Method("HandleNoThanks", &ResultMultiplierPanel::HandleNoThanks);
    ComponentRegistry::Register<ResultMultiplierGetButton>("ResultMultiplierGetButton");
    ComponentRegistry::Register<MultiplierSlider>("MultiplierSlider");
    ComponentRegistry::Register<MultiplierSectionView>("MultiplierSectionView");
    ComponentRegistry::Register<RateAppController>("RateAppController");
    ComponentRegistry::Register<RateAppPopup>("RateAppPopup").Method("TryToClose", &RateAppPopup::TryToClose);
    ComponentRegistry::Register<RateButton>("RateButton");
    // The progression types are listed inside that function, so look there before adding one here,
    // or the same name may end up registered twice.
    RegisterProgressionComponents();
    ComponentRegistry::Register<SwitchEnvironmentButton>("SwitchEnvironmentButton")
            .Method("TryToSwitch", &SwitchEnvironmentButton::TryToSwitch);
    // MobileUI asks for the AdsController instance on each request. If the scene could not create
    // one, interstitial requests would complete with false and rewarded ones would return false,
    // so a missing entry would show up as absent advertisements rather than as an error.
    ComponentRegistry::Register<AdsController>("AdsController");
    ComponentRegistry::Register<InterstitialAdsController>("InterstitialAdsController");
    ComponentRegistry::Register<WatchAdInTimerView>("WatchAdInTimerView");
    ComponentRegistry::Register<EnvSwitchPanel>("EnvSwitchPanel");
    // UpdateTutorialState is also called directly, without arguments, by the chair panel test
    // after it swaps the joystick, so its signature serves both uses.
    ComponentRegistry::Register<RotateChairPanel>("RotateChairPanel")
            .Method("UpdateTutorialState", &RotateChairPanel::UpdateTutorialState);
    ComponentRegistry::Register<MenuVideoLoader>("MenuVideoLoader");
    // The videoPreviewOccluder field is declared by ENGINE_FIELDS in the class, so a new field is
    // added there and this line stays as it is.
    ComponentRegistry::Register<MenuVideoPlayer>("MenuVideoPlayer");
    ComponentRegistry::Register<AutoRestoreRotation>("AutoRestoreRotation")
            .Method("TryToRestore", &AutoRestoreRotation::TryToRestore);
    // The type sits in the nested LevelInfo namespace but is registered under its bare name. Names
    // here do not carry the namespace, so a SessionStarView from another one would need a
    // different text.
    ComponentRegistry::Register<LevelInfo::SessionStarView>("SessionStarView");
    ComponentRegistry::Register<SceneEventMobileInputHandler>("SceneEventMobileInputHandler")
            .Method("OnMouseDown", &SceneEventMobileInputHandler::OnMouseDown);
    ComponentRegistry::Register<UIWidthDistanceConstraint>("UIWidthDistanceConstraint");
    ComponentRegistry::Register<UIImageOffsetAnim>("UIImageOffsetAnim");
    // The helper is in the unnamed namespace and can be reached only from this source, so without
    // this call its ten types would stay unregistered.
    RegisterPhotoAndDebugComponents();
}

}  // namespace Game::Mobile
