/*
 * Binds the component types of the phone's session HUD to string names in the component registry
 * and, for some of them, binds handler methods to names too. One function does it in a flat run of
 * registrations, none of which uses the result of another. Each names a type, and the Method calls
 * chained to it add entries for that same type. The names have to be registered before content
 * that refers to them is loaded.
 */
#include "mobile/ui/PhoneEditComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/paint/PaintSphere.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenJoystickWidget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/core/Transform.h"
#include "engine/audio/AudioSource.h"
#include "mobile/tools/UndoButton.h"
#include "mobile/tools/UndoScreen.h"
#include "mobile/ui/AmbientMusicVolume.h"
#include "mobile/ui/CameraBetterLookScreenControls.h"
#include "mobile/ui/CameraEditModeControls.h"
#include "mobile/ui/CameraEditModeJoystickAnimation.h"
#include "mobile/ui/ChangeToolSizeSlider.h"
#include "mobile/ui/ControlButtonView.h"
#include "mobile/ui/EditModeZoomInput.h"
#include "mobile/ui/ExitEditModeButton.h"
#include "mobile/ui/FadeFloatingJoystick.h"
#include "mobile/ui/GrabberButton.h"
#include "mobile/ui/PlayerMoveControls.h"
#include "mobile/ui/StandingCustomerRotator.h"
#include "mobile/ui/ZoomSlider.h"
#include "mobile/ui/FinishSessionButton.h"
#include "mobile/ui/FinishSessionButtonAnimator.h"
#include "mobile/ui/FinishSessionPopup.h"
#include "mobile/ui/HairAnimator.h"
#include "mobile/ui/InGameStarsCounter.h"
#include "mobile/ui/MobileStandingCharacterAnimator.h"
#include "mobile/ui/NeckAnimator.h"
#include "mobile/ui/SessionProgressView.h"
#include "mobile/ui/SessionProgressViewAnimator.h"

namespace Game::Mobile {

// The engine argument is unnamed and not read; registration goes through static calls on
// ComponentRegistry.
void RegisterPhoneEditComponents(engine::Engine&) {
    using engine::ComponentRegistry;
    // The quoted names are separate from the C++ identifiers. Renaming the class or the method in
    // code leaves the strings as they were, while changing a string cuts off content that still
    // uses the old one, and the compiler can't notice.
    ComponentRegistry::Register<FinishSessionButton>("FinishSessionButton")
            .Method("HandleClick", &FinishSessionButton::HandleClick);
    ComponentRegistry::Register<FinishSessionPopup>("FinishSessionPopup")
            .Method("EndSession", &FinishSessionPopup::EndSession);
    // Play and Stop are chained on one registration, so both belong to this type. HairAnimator and
    // CameraEditModeJoystickAnimation bind a Play of their own under the same string.
    ComponentRegistry::Register<FinishSessionButtonAnimator>("FinishSessionButtonAnimator")
            .Method("Play", &FinishSessionButtonAnimator::Play)
            .Method("Stop", &FinishSessionButtonAnimator::Stop);
    ComponentRegistry::Register<SessionProgressView>("SessionProgressView")
            .Method("ResetState", &SessionProgressView::ResetState);
    // The LevelInfo qualifier is not part of the registered name, so a type called the same in
    // another namespace would need a different string here.
    ComponentRegistry::Register<LevelInfo::SessionProgressViewAnimator>("SessionProgressViewAnimator");
    ComponentRegistry::Register<InGameStarsCounter>("InGameStarsCounter");
    ComponentRegistry::Register<HairAnimator>("HairAnimator").Method("Play", &HairAnimator::Play);
    // Only the type gets a name; ApplyOffset has none and needs a C++ caller that passes the
    // offset and the frame time.
    ComponentRegistry::Register<NeckAnimator>("NeckAnimator");
    ComponentRegistry::Register<MobileStandingCharacterAnimator>("MobileStandingCharacterAnimator");
    // The two undo types also drop their namespace, UndoSystem, from the registered name.
    ComponentRegistry::Register<UndoSystem::UndoButton>("UndoButton");
    ComponentRegistry::Register<UndoSystem::UndoScreen>("UndoScreen")
            .Method("TryToUndo", &UndoSystem::UndoScreen::TryToUndo);
    ComponentRegistry::Register<StandingCustomerRotator>("StandingCustomerRotator");
    ComponentRegistry::Register<AmbientMusicVolume>("AmbientMusicVolume");
    ComponentRegistry::Register<CameraEditModeControls>("CameraEditModeControls");
    ComponentRegistry::Register<CameraEditModeJoystickAnimation>("CameraEditModeJoystickAnimation")
            .Method("Play", &CameraEditModeJoystickAnimation::Play)
            .Method("Stop", &CameraEditModeJoystickAnimation::Stop);
    ComponentRegistry::Register<EditModeZoomInput>("EditModeZoomInput");
    ComponentRegistry::Register<ZoomSlider>("ZoomSlider");
    ComponentRegistry::Register<ChangeToolSizeSlider>("ChangeToolSizeSlider");
    ComponentRegistry::Register<ControlButtonView>("ControlButtonView");
    ComponentRegistry::Register<ExitEditModeButton>("ExitEditModeButton")
            .Method("OnClick", &ExitEditModeButton::OnClick);
    ComponentRegistry::Register<GrabberButton>("GrabberButton").Method("OnClick", &GrabberButton::OnClick);
    ComponentRegistry::Register<PlayerMoveControls>("PlayerMoveControls");
    ComponentRegistry::Register<FadeFloatingJoystick>("FadeFloatingJoystick");
    // The member pointer is checked at compile time, but the text beside it is not: a misspelt
    // "OnHide" would still build.
    ComponentRegistry::Register<CameraBetterLookScreenControls>("CameraBetterLookScreenControls")
            .Method("OnHide", &CameraBetterLookScreenControls::OnHide);
}

}  // namespace Game::Mobile
