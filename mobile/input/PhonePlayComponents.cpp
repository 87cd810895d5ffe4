/*
 * Enters the phone edition's component types into the engine's registry under string names, and
 * for some of them also pairs member functions with names. One public function registers the
 * general types itself and then calls two file-local helpers, one for the hitting hands and poke
 * pool and one for the props, so a single call covers them all. No component is created here: the
 * registry receives types, names and member pointers. The phone test rig calls it after the
 * utility, framework and customer-work registrations.
 */
#include "mobile/input/PhonePlayComponents.h"

#include "core/session/EnvironmentSwitcher.h"
#include "core/utils/InfiniteLocalSwing.h"
#include "customer_work/feedback/BaseHapticComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialResources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "mobile/input/DragInputState.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "mobile/ads/AdsLockPanel.h"
#include "mobile/ads/AdsLockPanelText.h"
#include "mobile/ads/AdsLockRaycaster.h"
#include "mobile/ads/BaseShelfAdsLockPanel.h"
#include "mobile/ads/ShowAdsTimer.h"
#include "mobile/ads/ToolAdsLockPanel.h"
#include "mobile/ads/ToolsAdsLockPanel.h"
#include "mobile/ads/UnlockWithAdsButton.h"
#include "customer_work/feedback/RandomAudioPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "mobile/input/BaseHitButton.h"
#include "vr_framework/hands/HandPoser.h"
#include "mobile/input/HeadHitReactor.h"
#include "mobile/input/HeadHitterComponent.h"
#include "mobile/input/InputHandlerProxy.h"
#include "mobile/input/MobileHand.h"
#include "mobile/input/MobileHandHitController.h"
#include "mobile/input/MobilePlayerHands.h"
#include "mobile/input/MobilePlayerHandsActivator.h"
#include "mobile/input/PokeBall.h"
#include "mobile/input/PokeController.h"
#include "mobile/input/PokeInputHandler.h"
#include "mobile/input/LockUI.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobileInputs.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/input/TestTouchesInput.h"
#include "mobile/input/WorldInputHandler.h"
#include "mobile/tools/ActivePropHand.h"
#include "mobile/tools/ActivePropHolder.h"
#include "mobile/tools/BasePropButton.h"
#include "mobile/tools/MobileCharPropSlot.h"
#include "mobile/tools/MobileProp.h"
#include "mobile/tools/MobilePropSlotRaycaster.h"
#include "mobile/tools/ActiveToolController.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "mobile/tools/BrushActiveTool.h"
#include "core/customers/CharacterToolConfig.h"
#include "mobile/tools/DecalCanActiveTool.h"
#include "mobile/tools/GrowerActiveTool.h"
#include "mobile/tools/HairDryerActiveTool.h"
#include "mobile/tools/MobileActiveToolProjection.h"
#include "mobile/tools/MobileGrabPose.h"
#include "mobile/tools/MobileGrabber.h"
#include "mobile/tools/MobileGrabberStateController.h"
#include "mobile/tools/RazorActiveTool.h"
#include "mobile/tools/RazorBrush.h"
#include "mobile/tools/RazorSFX.h"
#include "mobile/tools/ScissorsActiveTool.h"
#include "mobile/tools/ScissorsAnimator.h"
#include "mobile/tools/SphereWalker.h"
#include "mobile/tools/SprayCanActiveTool.h"
#include "mobile/tools/ToolBrushes.h"
#include "mobile/tools/TrimmerActiveTool.h"
#include "mobile/tools/TurnOnTimerView.h"
#include "mobile/tools/WalkingVirtualSphere.h"
#include "mobile/tools/WalkingVirtualSphereDebugView.h"

namespace Game::Mobile {

namespace {

// The hitting hands, the head's reaction and the poke pool.
void RegisterHittingHandsComponents() {
    using engine::ComponentRegistry;
    // The template argument picks the type and the string is the name it is registered under. The
    // compiler doesn't compare the two, so renaming a class leaves the old string in place, and
    // anything that looks the component up by name goes on using that string.
    ComponentRegistry::Register<HeadHitterComponent>("HeadHitterComponent");
    ComponentRegistry::Register<HeadHitReactor>("HeadHitReactor");
    // Method is chained on the registration it belongs to, so these two names are tied to this
    // type alone. The statement ends only at the semicolon; a line added after it needs its own
    // Register call.
    ComponentRegistry::Register<MobileHandHitController>("MobileHandHitController")
            .Method("TryToPunch", &MobileHandHitController::TryToPunch)
            .Method("TryToSlap", &MobileHandHitController::TryToSlap);
    ComponentRegistry::Register<MobileHand>("MobileHand");
    // Show and Hide are the forms of SetVisible that take no argument, and both pass false for
    // instant. SetVisible has no name here, so an instant change can be asked for only from C++.
    ComponentRegistry::Register<MobilePlayerHands>("MobilePlayerHands")
            .Method("Punch", &MobilePlayerHands::Punch)
            .Method("Slap", &MobilePlayerHands::Slap)
            .Method("Show", &MobilePlayerHands::Show)
            .Method("Hide", &MobilePlayerHands::Hide);
    // No method needs a name: the component subscribes to the hands and the controller itself when
    // it starts.
    ComponentRegistry::Register<MobilePlayerHandsActivator>("MobilePlayerHandsActivator");
    // Both buttons use the method name DoHit. The names don't clash, because each is chained on
    // its own type's registration, and each passes a pointer taken through its own class.
    ComponentRegistry::Register<PunchButton>("PunchButton").Method("DoHit", &PunchButton::DoHit);
    ComponentRegistry::Register<SlapButton>("SlapButton").Method("DoHit", &SlapButton::DoHit);
    // The poke types are registered by name only. PokeController's Poke takes a ray and is reached
    // through a direct C++ call.
    ComponentRegistry::Register<PokeBall>("PokeBall");
    ComponentRegistry::Register<PokeController>("PokeController");
    ComponentRegistry::Register<PokeInputHandler>("PokeInputHandler");
}

// The props the phone player takes, throws and puts on the customer.
void RegisterPhonePropComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MobileProp>("MobileProp").Method("ReturnBackToAStand", &MobileProp::ReturnBackToAStand);
    ComponentRegistry::Register<ActivePropHand>("ActivePropHand");
    ComponentRegistry::Register<MobileCharPropSlot>("MobileCharPropSlot");
    ComponentRegistry::Register<MobilePropSlotRaycaster>("MobilePropSlotRaycaster");
    // As with the hit buttons, two types share one method name, so a caller can use DoPropsAction
    // on either and the type decides what happens.
    ComponentRegistry::Register<ThrowPropButton>("ThrowPropButton")
            .Method("DoPropsAction", &ThrowPropButton::DoPropsAction);
    ComponentRegistry::Register<WearPropButton>("WearPropButton")
            .Method("DoPropsAction", &WearPropButton::DoPropsAction);
}

}  // namespace

// Takes no argument and returns nothing, so its whole effect lies in the registry. It has to run
// before a scene that uses these names is loaded; the test rig makes sure of this by adding its
// registrations before Boot.
void RegisterPhonePlayComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MobileController>("MobileController");
    ComponentRegistry::Register<MobilePlayer>("MobilePlayer")
            .Method("MoveToDefaultPose", &MobilePlayer::MoveToDefaultPose);
    ComponentRegistry::Register<MobileInputs>("MobileInputs");
    ComponentRegistry::Register<LockUI>("LockUI");
    ComponentRegistry::Register<WorldInputHandler>("WorldInputHandler");
    ComponentRegistry::Register<InputHandlerProxy>("InputHandlerProxy");
    ComponentRegistry::Register<TestTouchesInput>("TestTouchesInput");
    // Only the four members listed here get a name. Others, such as IsChangingPose, stay callable
    // from C++ but can't be found through this registration, so a new member meant to be called by
    // name needs a line of its own.
    ComponentRegistry::Register<MobilePlayerCamera>("MobilePlayerCamera")
            .Method("SmoothSetNewCustomerPose", &MobilePlayerCamera::SmoothSetNewCustomerPose)
            .Method("SmoothSetResultsPose", &MobilePlayerCamera::SmoothSetResultsPose)
            .Method("SetZoomMultiplier", &MobilePlayerCamera::SetZoomMultiplier)
            .Method("SetLastEditModeZoomMultiplier", &MobilePlayerCamera::SetLastEditModeZoomMultiplier);
    ComponentRegistry::Register<MobileGrabber>("MobileGrabber");
    ComponentRegistry::Register<MobileGrabberStateController>("MobileGrabberStateController");
    ComponentRegistry::Register<MobileGrabPose>("MobileGrabPose");
    // The name TryToRelease here means the holder's method. MobileGrabber has one as well, called
    // directly from C++, and its registration above gives it no name.
    ComponentRegistry::Register<ActiveToolHolder>("ActiveToolHolder")
            .Method("TryToRelease", &ActiveToolHolder::TryToRelease)
            .Method("SetToolSize", &ActiveToolHolder::SetToolSize)
            .Method("SetToolSizeMultiplier", &ActiveToolHolder::SetToolSizeMultiplier);
    ComponentRegistry::Register<ActivePropHolder>("ActivePropHolder");
    ComponentRegistry::Register<ActiveToolController>("ActiveToolController")
            .Method("InterruptActivation", &ActiveToolController::InterruptActivation);
    ComponentRegistry::Register<MobileActiveToolProjection>("MobileActiveToolProjection");
    ComponentRegistry::Register<TurnOnTimerView>("TurnOnTimerView");
    ComponentRegistry::Register<SphereWalker>("SphereWalker");
    ComponentRegistry::Register<WalkingVirtualSphere>("WalkingVirtualSphere");
    ComponentRegistry::Register<WalkingVirtualSphereDebugView>("WalkingVirtualSphereDebugView")
            .Method("ToggleSphereViewType", &WalkingVirtualSphereDebugView::ToggleSphereViewType);
    ComponentRegistry::Register<ToolBrushes>("ToolBrushes");
    // Registration covers just the type in the angle brackets. The general tool type having an
    // entry therefore does nothing for the specific tools below, and a new tool needs its own line
    // even when it shares their base.
    ComponentRegistry::Register<MobileActiveTool>("MobileActiveTool");
    ComponentRegistry::Register<GrabbableActiveTool>("GrabbableActiveTool");
    ComponentRegistry::Register<BrushActiveTool>("BrushActiveTool");
    ComponentRegistry::Register<RazorActiveTool>("RazorActiveTool");
    ComponentRegistry::Register<RazorSFX>("RazorSFX");
    ComponentRegistry::Register<RazorBrush>("RazorBrush").Method("Init", &RazorBrush::Init);
    ComponentRegistry::Register<ScissorsActiveTool>("ScissorsActiveTool");
    ComponentRegistry::Register<ScissorsAnimator>("ScissorsAnimator");
    ComponentRegistry::Register<HairDryerActiveTool>("HairDryerActiveTool");
    ComponentRegistry::Register<SprayCanActiveTool>("SprayCanActiveTool");
    ComponentRegistry::Register<DecalCanActiveTool>("DecalCanActiveTool");
    ComponentRegistry::Register<GrowerActiveTool>("GrowerActiveTool");
    ComponentRegistry::Register<TrimmerActiveTool>("TrimmerActiveTool");
    ComponentRegistry::Register<ToolAdsLockPanel>("ToolAdsLockPanel");
    ComponentRegistry::Register<AdsLockPanel>("AdsLockPanel")
            .Method("OnFocus", &AdsLockPanel::OnFocus)
            .Method("OnUnfocus", &AdsLockPanel::OnUnfocus)
            .Method("Lock", &AdsLockPanel::Lock)
            .Method("Unlock", &AdsLockPanel::Unlock)
            .Method("OnClick", &AdsLockPanel::OnClick);
    ComponentRegistry::Register<ShowAdsTimer>("ShowAdsTimer");
    ComponentRegistry::Register<AdsLockPanelText>("AdsLockPanelText");
    ComponentRegistry::Register<AdsLockRaycaster>("AdsLockRaycaster");
    // No include is named after this type or the earrings one; they arrive through other headers
    // in the list above. An include that looks idle may therefore be needed by these lines.
    ComponentRegistry::Register<GlassesAdsLockPanel>("GlassesAdsLockPanel");
    ComponentRegistry::Register<EarringsAdsLockPanel>("EarringsAdsLockPanel");
    // A different type from ToolAdsLockPanel, registered further up: the names differ by one
    // letter, so check both the type and the string when editing either.
    ComponentRegistry::Register<ToolsAdsLockPanel>("ToolsAdsLockPanel");
    ComponentRegistry::Register<UnlockWithAdsButton>("UnlockWithAdsButton")
            .Method("HandleClick", &UnlockWithAdsButton::HandleClick);
    // The two helpers sit in the unnamed namespace and can't be called from another source file.
    // Without these calls their types would stay unregistered, even though the helpers still
    // compile.
    RegisterHittingHandsComponents();
    RegisterPhonePropComponents();
}

}  // namespace Game::Mobile
