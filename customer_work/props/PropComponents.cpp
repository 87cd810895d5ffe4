/*
 * Enters feedback, fixture and prop components in the engine's component registry under string
 * names. A single function does this in one straight pass, without branches or state of its own.
 * Register opens an entry for a type, and Method calls chained to it attach member functions under
 * names of their own. RegisterEnum does the same for enum types that are not components. The
 * entries are grouped by use.
 */
#include "customer_work/props/PropComponents.h"

#include "customer_work/feedback/AmbientMusic.h"
#include "customer_work/feedback/ColorPickerFeedback.h"
#include "customer_work/feedback/CommonAudioPlayer.h"
#include "customer_work/feedback/CustomGrabbablesInTrigger.h"
#include "customer_work/feedback/CustomHaptics.h"
#include "customer_work/feedback/DisableTooltip.h"
#include "customer_work/feedback/GrabbableFeedback.h"
#include "customer_work/feedback/GrabbableOutlineActivator.h"
#include "customer_work/feedback/HapticFeedback.h"
#include "customer_work/feedback/HoverFeedback.h"
#include "customer_work/feedback/IgnoreColliderGroup.h"
#include "customer_work/feedback/ParticleSpawner.h"
#include "customer_work/feedback/QelOutline.h"
#include "customer_work/feedback/RandomAudioPlayer.h"
#include "customer_work/feedback/RandomDelaySFX.h"
#include "customer_work/feedback/SessionEndEffects.h"
#include "customer_work/feedback/SmokeParticleTrigger.h"
#include "customer_work/feedback/VisibilityState.h"
#include "customer_work/feedback/Wobble.h"
#include "customer_work/fixtures/ColliderButton.h"
#include "customer_work/fixtures/ColliderButtonAnimator.h"
#include "customer_work/fixtures/ConsoleKey.h"
#include "customer_work/fixtures/CameraSnapShot.h"
#include "customer_work/fixtures/ConsoleKeyboard.h"
#include "customer_work/fixtures/EnvironmentSelectButton.h"
#include "customer_work/fixtures/EnvironmentSelectButtonFeedbacks.h"
#include "customer_work/fixtures/EnvironmentSelectShelf.h"
#include "customer_work/fixtures/MREnvironmentSelectButton.h"
#include "customer_work/fixtures/InfiniteScroller.h"
#include "customer_work/fixtures/InfiniteScrollerTattooMachine.h"
#include "customer_work/fixtures/RotatablePlatform.h"
#include "customer_work/fixtures/SelectShelfButton.h"
#include "customer_work/fixtures/SelectShelvesButtonsController.h"
#include "customer_work/fixtures/SpecialEventTrigger.h"
#include "customer_work/fixtures/SceneInteractibleButton.h"
#include "customer_work/fixtures/TableHeight.h"
#include "customer_work/fixtures/ChairButtonController.h"
#include "customer_work/fixtures/ChairHeight.h"
#include "customer_work/fixtures/HandPressButton.h"
#include "customer_work/fixtures/DebugBatchSpriteRendererTester.h"
#include "customer_work/fixtures/DebugHapticEditor.h"
#include "customer_work/fixtures/DeviceInfoPanel.h"
#include "customer_work/fixtures/EditHapticPanel.h"
#include "customer_work/fixtures/EditPredefinedClipPanel.h"
#include "customer_work/fixtures/EditPresetPanel.h"
#include "customer_work/fixtures/EditVibrationPanel.h"
#include "customer_work/feedback/HapticConfigsSet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "customer_work/fixtures/UnlockConsole.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "customer_work/props/CharacterPropSlot.h"
#include "customer_work/props/Glasses.h"
#include "customer_work/props/Prop.h"
#include "customer_work/props/PropGrabStateChecker.h"
#include "customer_work/props/PropSlot.h"
#include "customer_work/props/PropSnapZone.h"
#include "customer_work/props/PropsManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "vr_framework/ui/Lever.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/audio/AudioClip.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game {

// The Glasses tests call this from their fixture's constructor, which runs anew for each test, so
// it has to tolerate repeated calls in one process. A new component needs an entry here to be
// known by name, and a member function needs a Method call to be reachable by name.
void RegisterCustomerWorkPropComponents() {
    using engine::ComponentRegistry;
    // Sounds and small effects.
    ComponentRegistry::Register<AmbientMusic>("AmbientMusic").Method("AssignNewClip", &AmbientMusic::AssignNewClip);
    // An entry without Method registers the type alone; no member function gets a name through it.
    ComponentRegistry::Register<CommonAudioPlayer>("CommonAudioPlayer");
    // The cast picks the overload of Play that takes no arguments. With several overloads, a bare
    // &RandomAudioPlayer::Play would be ambiguous and would not compile.
    ComponentRegistry::Register<RandomAudioPlayer>("RandomAudioPlayer")
            .Method("Play", static_cast<void (RandomAudioPlayer::*)()>(&RandomAudioPlayer::Play));
    ComponentRegistry::Register<RandomDelaySFX>("RandomDelaySFX");
    ComponentRegistry::Register<SessionEndEffects>("SessionEndEffects").Method("Show", &SessionEndEffects::Show);
    // OnParticleCollision gets no name here, so this entry offers no way to call it by string.
    ComponentRegistry::Register<SmokeParticleTrigger>("SmokeParticleTrigger");
    // Data fields are not listed in this function. A class declares them itself through
    // ENGINE_FIELDS, as Wobble does with MaxWobble, WobbleSpeed and Recovery. Adding a field
    // therefore changes the class alone, while adding a method to be called by name changes this
    // function.
    ComponentRegistry::Register<Wobble>("Wobble");
    // Feedback and outlines.
    ComponentRegistry::Register<GrabbableFeedback>("GrabbableFeedback");
    ComponentRegistry::Register<HapticFeedback>("HapticFeedback");
    ComponentRegistry::Register<HoverFeedback>("HoverFeedback");
    // A separate type from HoverFeedback with its own entry. It has no include named after it, so
    // the list of includes does not match the list of entries one to one.
    ComponentRegistry::Register<HoverFeedbackEvents>("HoverFeedbackEvents");
    // Its spheres are BoundingSphereData, a plain struct with its own field list. It is not a
    // component and so needs no entry.
    ComponentRegistry::Register<VisibilityState>("VisibilityState");
    // The three Method calls continue one statement, so all of them belong to CustomHaptics. The
    // semicolon must stay after the last one; a Method line placed behind it would have no entry
    // to attach to.
    ComponentRegistry::Register<CustomHaptics>("CustomHaptics")
            .Method("DoHaptics", &CustomHaptics::DoHaptics)
            .Method("DoContinuousHaptic", &CustomHaptics::DoContinuousHaptic)
            .Method("StopContinuousHaptic", &CustomHaptics::StopContinuousHaptic);
    ComponentRegistry::Register<ColorPickerFeedback>("ColorPickerFeedback")
            .Method("SelectionFeedback", &ColorPickerFeedback::SelectionFeedback);
    ComponentRegistry::Register<QelOutline>("QelOutline");
    ComponentRegistry::Register<OutlineMeTag>("OutlineMeTag");
    ComponentRegistry::Register<GrabbableOutlineActivator>("GrabbableOutlineActivator");
    // Interaction helpers.
    ComponentRegistry::RegisterEnum<IgnoreColliderGroupType>("IgnoreColliderGroupType");
    ComponentRegistry::Register<CustomGrabbablesInTrigger>("CustomGrabbablesInTrigger");
    ComponentRegistry::Register<Deparent>("Deparent");
    ComponentRegistry::Register<DisableTooltip>("DisableTooltip");
    ComponentRegistry::Register<SurfaceColliderGroup>("SurfaceColliderGroup");
    ComponentRegistry::Register<IgnoreColliderGroup>("IgnoreColliderGroup");
    ComponentRegistry::Register<ParticleSpawner>("ParticleSpawner");
    ComponentRegistry::Register<IgnorePlayerCollision>("IgnorePlayerCollision");
    // Props and their slots.
    ComponentRegistry::RegisterEnum<PropID>("PropID");
    // The value names None, Glasses, LeftEar and RightEar come from ENGINE_ENUM_NAMES beside the
    // enum. A new value has to be added to that list, while this line stays as it is.
    ComponentRegistry::RegisterEnum<CharacterPropSlotType>("CharacterPropSlotType");
    // Earring and Glasses derive from Prop but get entries of their own, since each call names
    // exactly one type. A further subclass would need its own line to be known under its own name.
    ComponentRegistry::Register<Prop>("Prop");
    ComponentRegistry::Register<Earring>("Earring");
    // OnRemoteGrab is not among the events that Prop::SubscribeToEvents hooks up. This name lets
    // it be bound from outside instead.
    ComponentRegistry::Register<Glasses>("Glasses").Method("OnRemoteGrab", &Glasses::OnRemoteGrab);
    ComponentRegistry::Register<PropGrabStateChecker>("PropGrabStateChecker");
    ComponentRegistry::Register<EarringHolder>("EarringHolder");
    ComponentRegistry::Register<EarringSlotIndication>("EarringSlotIndication");
    ComponentRegistry::Register<GlassesSlotIndication>("GlassesSlotIndication");
    ComponentRegistry::Register<PropSnapZone>("PropSnapZone");
    ComponentRegistry::Register<DestinationPropSnapZone>("DestinationPropSnapZone");
    ComponentRegistry::Register<PropSlot>("PropSlot");
    // Its base PropSlotBase has no entry here. The base's fields are joined in by
    // ENGINE_FIELDS_WITH_BASE in the class itself, next to propParent and type.
    ComponentRegistry::Register<CharacterPropSlot>("CharacterPropSlot");
    ComponentRegistry::Register<PropsManager>("PropsManager");
    // Shelves and the chair.
    ComponentRegistry::Register<ColliderButton>("ColliderButton").Method("FirePressed", &ColliderButton::FirePressed);
    // The string and the function differ for the first method: "PlayPressAnimation" leads to
    // PlayPress. When renaming the function, keep the string, because whatever looks the method up
    // by name depends on it.
    ComponentRegistry::Register<ColliderButtonAnimator>("ColliderButtonAnimator")
            .Method("PlayPressAnimation", &ColliderButtonAnimator::PlayPress)
            .Method("StopPressAnimation", &ColliderButtonAnimator::StopPressAnimation);
    // Both methods are passed by plain address, which works while each has a single overload. A
    // second ScrollToShelf would call for a cast like the one used for RandomAudioPlayer::Play.
    ComponentRegistry::Register<InfiniteScroller>("InfiniteScroller")
            .Method("ScrollToShelf", &InfiniteScroller::ScrollToShelf)
            .Method("Scroll", &InfiniteScroller::Scroll);
    ComponentRegistry::Register<InfiniteScrollerShelf>("InfiniteScrollerShelf");
    ComponentRegistry::Register<InfiniteScrollerTool>("InfiniteScrollerTool");
    ComponentRegistry::Register<InfiniteScrollerShelvesAnimator>("InfiniteScrollerShelvesAnimator");
    // ScrollToShelf and Scroll are attached to the InfiniteScroller entry above, not to this one.
    ComponentRegistry::Register<GameInfiniteScroller>("GameInfiniteScroller");
    ComponentRegistry::Register<DebugForceNotAvailableShelf>("DebugForceNotAvailableShelf");
    ComponentRegistry::Register<InfiniteScrollerTattooMachine>("InfiniteScrollerTattooMachine");
    ComponentRegistry::Register<SelectShelvesButtonsController>("SelectShelvesButtonsController");
    // Two named methods, so a click and a hand press can be bound separately.
    ComponentRegistry::Register<SelectShelfButton>("SelectShelfButton")
            .Method("OnClick", &SelectShelfButton::OnClick)
            .Method("OnHandPress", &SelectShelfButton::OnHandPress);
    // The two names are close, and the compiler does not compare a string with the function beside
    // it. Swapping the pointers would still build, so change each string and pointer as a pair.
    ComponentRegistry::Register<RotatablePlatform>("RotatablePlatform")
            .Method("AddInertiaRotationSpeed", &RotatablePlatform::AddInertiaRotationSpeed)
            .Method("AddInertiaSpeed", &RotatablePlatform::AddInertiaSpeed);
    ComponentRegistry::Register<TableHeight>("TableHeight");
    // A misspelt string here builds without complaint and shows up no earlier than the lookup of
    // that name.
    ComponentRegistry::Register<ChairHeight>("ChairHeight")
            .Method("ChangeChairHeight", &ChairHeight::ChangeChairHeight)
            .Method("StopHeight", &ChairHeight::StopHeight)
            .Method("ToggleButton", &ChairHeight::ToggleButton)
            .Method("ToggleLeverAction", &ChairHeight::ToggleLeverAction);
    ComponentRegistry::Register<ChairButtonController>("ChairButtonController")
            .Method("RaiseChair", &ChairButtonController::RaiseChair)
            .Method("OnReleaseFromHand", &ChairButtonController::OnReleaseFromHand)
            .Method("ForceRelease", &ChairButtonController::ForceRelease);
    ComponentRegistry::Register<HandPressButton>("HandPressButton")
            .Method("SimulateVisualPress", &HandPressButton::SimulateVisualPress)
            .Method("SetForcePressedDown", &HandPressButton::SetForcePressedDown);
    // No build switch surrounds the debug components, so they are registered wherever this
    // function runs.
    ComponentRegistry::Register<DebugHapticEditor>("DebugHapticEditor")
            .Method("SetPanelActive", &DebugHapticEditor::SetPanelActive);
    ComponentRegistry::Register<DeviceInfoPanel>("DeviceInfoPanel");
    // Play is also a method name on RandomAudioPlayer. The names are attached to one component's
    // entry at a time, so the same word can serve both.
    ComponentRegistry::Register<EditHapticPanel>("EditHapticPanel")
            .Method("Play", &EditHapticPanel::Play)
            .Method("Stop", &EditHapticPanel::Stop);
    // The previous and next steps are separate functions instead of one with a direction, so each
    // needs its own name; EditPresetPanel below follows the same pattern.
    ComponentRegistry::Register<EditPredefinedClipPanel>("EditPredefinedClipPanel")
            .Method("SetPrevClip", &EditPredefinedClipPanel::SetPrevClip)
            .Method("SetNextClip", &EditPredefinedClipPanel::SetNextClip);
    ComponentRegistry::Register<EditPresetPanel>("EditPresetPanel")
            .Method("SetPrevPreset", &EditPresetPanel::SetPrevPreset)
            .Method("SetNextPreset", &EditPresetPanel::SetNextPreset);
    ComponentRegistry::Register<EditVibrationPanel>("EditVibrationPanel");
    ComponentRegistry::Register<DebugBatchSpriteRendererTester>("DebugBatchSpriteRendererTester")
            .Method("ToggleBatchRenderers", &DebugBatchSpriteRendererTester::ToggleBatchRenderers);
    // The unlock keyboard.
    ComponentRegistry::Register<ConsoleKeyboard>("ConsoleKeyboard")
            .Method("CheckResult", &ConsoleKeyboard::CheckResult)
            .Method("ChangeUse", &ConsoleKeyboard::ChangeUse);
    // The key and its collider are two component types, so both need an entry.
    ComponentRegistry::Register<ConsoleKey>("ConsoleKey");
    ComponentRegistry::Register<ConsoleKeyCollider>("ConsoleKeyCollider");
    ComponentRegistry::Register<UnlockConsole>("UnlockConsole");
    // The bell and the menu button, and the camera snapshot.
    ComponentRegistry::Register<SceneInteractibleButton>("SceneInteractibleButton");
    ComponentRegistry::Register<CameraSnapShot>("CameraSnapShot")
            .Method("CallCameraSnapshot", &CameraSnapShot::CallCameraSnapshot);
    ComponentRegistry::Register<SpecialEventTrigger>("SpecialEventTrigger");
    // The headset's environment shelf.
    ComponentRegistry::Register<EnvironmentSelectShelf>("EnvironmentSelectShelf");
    ComponentRegistry::Register<EnvironmentSelectButton>("EnvironmentSelectButton")
            .Method("TryToSelect", &EnvironmentSelectButton::TryToSelect);
    ComponentRegistry::Register<EnvironmentSelectButtonFeedbacks>("EnvironmentSelectButtonFeedbacks");
    // No method is attached here; TryToSelect is named on the EnvironmentSelectButton entry alone.
    ComponentRegistry::Register<MREnvironmentSelectButton>("MREnvironmentSelectButton");
}

}  // namespace Game
