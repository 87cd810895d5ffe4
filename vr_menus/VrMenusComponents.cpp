/*
 * Registers the component types of the game's headset menus under the names content uses, together
 * with the member functions that can be reached by name. The public entry point at the end runs
 * one helper per area: widgets, pointer, chapter menu, scene, settings and picker panels. The
 * helpers share no state here beyond the engine's component registry, and none reads what another
 * has registered. Registration creates no component, so it has to come before menu content is
 * loaded or templates are copied.
 */
#include "vr_menus/VrMenusComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vr_framework/ui/PointerEvents.h"
#include "engine/input/InputAction.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "vr_menus/chapter_menu/MenuChapterCard.h"
#include "vr_menus/chapter_menu/MenuChapterPanel.h"
#include "vr_menus/chapter_menu/MenuChapterPanelLayout.h"
#include "vr_menus/chapter_menu/MenuChapterPanelView.h"
#include "vr_menus/chapter_menu/MenuPortal.h"
#include "vr_menus/chapter_menu/PromoPanel.h"
#include "vr_menus/picker/BaseSelectionPanel.h"
#include "vr_menus/picker/CharacterSelection.h"
#include "vr_menus/picker/SelectionPanelAnimator.h"
#include "vr_menus/pointer/VRUIPointer.h"
#include "vr_menus/pointer/VRUIPointerSwitchSideInput.h"
#include "vr_menus/pointer/VRUISystem.h"
#include "vr_menus/scene/EventDoorHandler.h"
#include "vr_menus/scene/MainMenuManager.h"
#include "vr_menus/scene/MenuBanner.h"
#include "vr_menus/scene/PlayerInitialPosAfterRecenter.h"
#include "vr_menus/scene/PlayerInitialPosBase.h"
#include "vr_menus/settings/OptionalSettingsPanel.h"
#include "vr_menus/settings/PanelSwitcher.h"
#include "vr_menus/settings/RatingEvents.h"
#include "vr_menus/settings/ResetProgress.h"
#include "vr_menus/settings/SelectLanguagePanel.h"
#include "vr_menus/settings/SettingToggleButtons.h"
#include "vr_menus/settings/SocialButtonHandler.h"
#include "vr_menus/settings/SocialButtons.h"
#include "vr_menus/settings/UIPointerSideToggleButton.h"
#include "vr_menus/widgets/ButtonFeedbacks.h"
#include "vr_menus/widgets/ButtonHoverAnimator.h"
#include "vr_menus/widgets/ClickButtonTextFeedback.h"
#include "vr_menus/widgets/DebugConsoleActivator.h"
#include "vr_menus/widgets/EnableEvents.h"
#include "vr_menus/widgets/GrabbablesOverride.h"
#include "vr_menus/widgets/ScrollBarHover.h"
#include "vr_menus/widgets/ScrollOverride.h"
#include "vr_menus/widgets/SelfColor.h"

namespace Game {

namespace {

// Types followed by a Method chain also expose the listed functions by name; the others register
// the type alone. A function missing from the chain has no name binding here even when it is
// public in C++, so a new content callback needs an entry as well as a member.
void RegisterWidgets() {
    using engine::ComponentRegistry;
    // Each Method call continues the chain on the Register result, so it belongs to the type at
    // the head of the statement. Moving an entry past the semicolon would detach it from
    // ButtonFeedbacks.
    ComponentRegistry::Register<ButtonFeedbacks>("ButtonFeedbacks")
            .Method("PlayInit", &ButtonFeedbacks::PlayInit)
            .Method("PlayHoverEnter", &ButtonFeedbacks::PlayHoverEnter)
            .Method("PlayHoverExit", &ButtonFeedbacks::PlayHoverExit)
            .Method("PlayClick", &ButtonFeedbacks::PlayClick);
    ComponentRegistry::Register<ButtonHoverAnimator>("ButtonHoverAnimator")
            .Method("Play", &ButtonHoverAnimator::Play)
            .Method("Stop", &ButtonHoverAnimator::Stop);
    ComponentRegistry::Register<EnableEvents>("EnableEvents");
    // The cast picks the OnClick overload that takes no arguments. The address of an overloaded
    // member has no single type by itself, so without the cast the compiler would have nothing
    // definite to deduce for Method.
    ComponentRegistry::Register<ClickButtonTextFeedback>("ClickButtonTextFeedback")
            .Method("OnClick", static_cast<void (ClickButtonTextFeedback::*)()>(&ClickButtonTextFeedback::OnClick))
            .Method("CancelShowAction", &ClickButtonTextFeedback::CancelShowAction)
            .Method("SetTextVisible", &ClickButtonTextFeedback::SetTextVisible);
    ComponentRegistry::Register<GrabbablesOverride>("GrabbablesOverride");
    ComponentRegistry::Register<ScrollBarHover>("ScrollBarHover");
    ComponentRegistry::Register<ScrollOverride>("ScrollOverride");
    ComponentRegistry::Register<DebugConsoleActivator>("DebugConsoleActivator");
    ComponentRegistry::Register<SelfColor>("SelfColor");
}

// Types from the Zib namespace keep that prefix in their keys. The framework has a VRUISystem of
// its own, registered as plain "VRUISystem", so the prefix lets both be registered side by side
// and content choose which one it gets.
void RegisterPointer() {
    using engine::ComponentRegistry;
    // SwitchHand and HidePointer are bound on the pointer itself; the switch-side input component
    // below is registered without any callable names.
    ComponentRegistry::Register<Zib::VRUIPointer>("Zib.VRUIPointer")
            .Method("SwitchHand", &Zib::VRUIPointer::SwitchHand)
            .Method("HidePointer", &Zib::VRUIPointer::HidePointer);
    ComponentRegistry::Register<Zib::VRUISystem>("Zib.VRUISystem");
    ComponentRegistry::Register<Zib::VRUIPointerSwitchSideInput>("Zib.VRUIPointerSwitchSideInput");
}

// The using directive for Zib::Corvella lets the types be written without qualification, but it
// has no effect on the keys, which have to spell out the full prefix themselves.
void RegisterChapterMenu() {
    using engine::ComponentRegistry;
    using namespace Zib::Corvella;
    // An enum goes through RegisterEnum because it is a value type and not a component. Its key
    // describes a State nested in MenuItem, while the C++ type is the separate MenuItemState, so
    // the key cannot be derived from the C++ name.
    ComponentRegistry::RegisterEnum<MenuItemState>("Zib.Corvella.MenuItem.State");
    ComponentRegistry::Register<MenuItem>("Zib.Corvella.MenuItem");
    ComponentRegistry::Register<MenuPanel>("Zib.Corvella.MenuPanel")
            .Method("StartHighlightAnimation", &MenuPanel::StartHighlightAnimation);
    // The card's key and its base name are independent of MenuPanel's entry above: the functions
    // listed here are bound for MenuChapterCard, and StartHighlightAnimation is bound only in the
    // MenuPanel chain.
    ComponentRegistry::Register<MenuChapterCard>("Zib.Corvella.MenuChapterCard")
            .Method("LockPanel", &MenuChapterCard::LockPanel)
            .Method("UpdateProgressSlider", &MenuChapterCard::UpdateProgressSlider)
            .Method("SpawnUnlockedParticles", &MenuChapterCard::SpawnUnlockedParticles)
            .Method("DebugLoadScene", &MenuChapterCard::DebugLoadScene);
    ComponentRegistry::Register<MenuPortal>("Zib.Corvella.MenuPortal");
    ComponentRegistry::Register<PromoPanel>("Zib.Corvella.PromoPanel");
    ComponentRegistry::Register<MenuChapterPanel>("Zib.Corvella.MenuChapterPanel");
    ComponentRegistry::Register<MenuChapterPanelView>("Zib.Corvella.MenuChapterPanelView")
            .Method("PlayUnlockEffect", &MenuChapterPanelView::PlayUnlockEffect)
            .Method("PlaySfxChapterSelect", &MenuChapterPanelView::PlaySfxChapterSelect)
            .Method("PlaySfxChapterLocked", &MenuChapterPanelView::PlaySfxChapterLocked);
    // This key carries no namespace prefix, unlike the others in this group. Content has to use it
    // exactly as written, so adding the prefix for uniformity would break the lookup of existing
    // references.
    ComponentRegistry::Register<MenuChapterPanelLayout>("MenuChapterPanelLayout");
}

// The two Recenter bindings below need the same overload cast as OnClick in the widgets: content
// gets the version without arguments, and C++ callers can still use any other overload directly.
void RegisterScene() {
    using engine::ComponentRegistry;
    // CheckAFK is bound by name so it can be started from a string as well as from C++; renaming
    // the member means updating the pointer here, while the string should stay.
    ComponentRegistry::Register<MainMenuManager>("MainMenuManager").Method("CheckAFK", &MainMenuManager::CheckAFK);
    ComponentRegistry::Register<EventDoorHandler>("EventDoorHandler");
    ComponentRegistry::Register<MenuBanner>("MenuBanner");
    ComponentRegistry::Register<GamePlayerIntialPos>("GamePlayerIntialPos")
            .Method("Recenter", static_cast<void (GamePlayerIntialPos::*)()>(&GamePlayerIntialPos::Recenter));
    // A separate entry from GamePlayerIntialPos, with its own pointer to Recenter. Each cast names
    // its own class, so a copied line has to change the class in the key, the cast and the member
    // pointer together.
    ComponentRegistry::Register<MainMenuPlayerInitialPos>("MainMenuPlayerInitialPos")
            .Method("Recenter", static_cast<void (MainMenuPlayerInitialPos::*)()>(&MainMenuPlayerInitialPos::Recenter));
    ComponentRegistry::Register<PlayerInitialPosAfterRecenter>("PlayerInitialPosAfterRecenter");
    ComponentRegistry::Register<PlayerLocomotionAfterRecenter>("PlayerLocomotionAfterRecenter");
}

// Each toggle is a type of its own with its own key, so adding a setting takes a new registration
// here and not just a new value on an existing button.
void RegisterSettings() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MusicToggleButton>("MusicToggleButton");
    ComponentRegistry::Register<SoundToggleButton>("SoundToggleButton");
    ComponentRegistry::Register<LocomotionToggleButton>("LocomotionToggleButton");
    ComponentRegistry::Register<RotationTypeToggleButton>("RotationTypeToggleButton");
    ComponentRegistry::Register<MRModeToggleButton>("MRModeToggleButton");
    ComponentRegistry::Register<ChairHeightToggleButton>("ChairHeightToggleButton");
    ComponentRegistry::Register<UIPointerSideToggleButton>("UIPointerSideToggleButton");
    ComponentRegistry::Register<SelectLanguageButton>("SelectLanguageButton");
    ComponentRegistry::Register<SelectLanguagePanel>("SelectLanguagePanel");
    ComponentRegistry::Register<OptionalSettingsPanel>("OptionalSettingsPanel");
    ComponentRegistry::Register<DeviceIdfaText>("DeviceIdfaText");
    // The whole reset dialogue is reachable by name: opening it, confirming, cancelling, resetting
    // the popup and locking the panels. Dropping one entry would leave the C++ function intact but
    // unreachable for a button wired to it in content.
    ComponentRegistry::Register<ResetProgress>("ResetProgress")
            .Method("OnClickResetProgressButton", &ResetProgress::OnClickResetProgressButton)
            .Method("ResetWarningPopup", &ResetProgress::ResetWarningPopup)
            .Method("ConfirmResetData", &ResetProgress::ConfirmResetData)
            .Method("CancelResetData", &ResetProgress::CancelResetData)
            .Method("LockMenuPanels", &ResetProgress::LockMenuPanels);
    ComponentRegistry::Register<PanelSwitcher>("PanelSwitcher")
            .Method("OnSettingsButtonClick", &PanelSwitcher::OnSettingsButtonClick)
            .Method("PlaySelectSFX", &PanelSwitcher::PlaySelectSFX)
            .Method("PlayHoverSFX", &PanelSwitcher::PlayHoverSFX);
    ComponentRegistry::Register<SocialButtons>("SocialButtons").Method("OpenLink", &SocialButtons::OpenLink);
    // The method key starts with a lower-case letter, just as the member does. Keys are plain
    // strings, so the spelling in content has to match this one including its case.
    ComponentRegistry::Register<RatingEvents>("RatingEvents").Method("openRatingLink", &RatingEvents::openRatingLink);
    // Besides the click and hover handlers, the steps of the reward sequence are bound one by one,
    // so each can be invoked or cancelled by its name alone.
    ComponentRegistry::Register<SocialButtonHandler>("SocialButtonHandler")
            .Method("RateUsClick", &SocialButtonHandler::RateUsClick)
            .Method("RateUsHover", &SocialButtonHandler::RateUsHover)
            .Method("EnableRewardPanel", &SocialButtonHandler::EnableRewardPanel)
            .Method("CancelFlamethrowerRewardRoutine", &SocialButtonHandler::CancelFlamethrowerRewardRoutine)
            .Method("ChangePanelsAfterReward", &SocialButtonHandler::ChangePanelsAfterReward)
            .Method("UnlockFlamethrower", &SocialButtonHandler::UnlockFlamethrower);
}

// None of the picker types binds a method, so content can create them and set them up but gets no
// callable names from this group.
void RegisterPickerPanels() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<SkinColorButton>("SkinColorButton");
    ComponentRegistry::Register<OutfitButton>("OutfitButton");
    ComponentRegistry::Register<SkinColorSelectionPanel>("SkinColorSelectionPanel");
    ComponentRegistry::Register<OutfitSelectionPanel>("OutfitSelectionPanel");
    ComponentRegistry::Register<SelectionPanelAnimator>("SelectionPanelAnimator");
    ComponentRegistry::Register<CharacterPreviewCamera>("CharacterPreviewCamera");
    ComponentRegistry::Register<CharacterSelectionPanel>("CharacterSelectionPanel");
    ComponentRegistry::Register<CharacterSelection>("CharacterSelection");
}

}  // namespace

// Covers the menu types only. The framework's own UI components come from RegisterVrUiComponents
// and the engine's world components from RegisterWorldComponents, so a scene that mixes them needs
// those calls too. A new helper has to be added to this list, because the helpers are local to
// this file and nothing else can call them.
void RegisterVrMenusComponents() {
    RegisterWidgets();
    RegisterPointer();
    RegisterChapterMenu();
    RegisterScene();
    RegisterSettings();
    RegisterPickerPanels();
}

}  // namespace Game
