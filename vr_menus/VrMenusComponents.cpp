#include "vr_menus/VrMenusComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "vr_menus/pointer/VRUIPointer.h"
#include "vr_menus/pointer/VRUIPointerSwitchSideInput.h"
#include "vr_menus/pointer/VRUISystem.h"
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

void RegisterWidgets() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ButtonFeedbacks>("ButtonFeedbacks")
            .Method("PlayInit", &ButtonFeedbacks::PlayInit)
            .Method("PlayHoverEnter", &ButtonFeedbacks::PlayHoverEnter)
            .Method("PlayHoverExit", &ButtonFeedbacks::PlayHoverExit)
            .Method("PlayClick", &ButtonFeedbacks::PlayClick);
    ComponentRegistry::Register<ButtonHoverAnimator>("ButtonHoverAnimator")
            .Method("Play", &ButtonHoverAnimator::Play)
            .Method("Stop", &ButtonHoverAnimator::Stop);
    ComponentRegistry::Register<EnableEvents>("EnableEvents");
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

void RegisterPointer() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Zib::VRUIPointer>("Zib.VRUIPointer")
            .Method("SwitchHand", &Zib::VRUIPointer::SwitchHand)
            .Method("HidePointer", &Zib::VRUIPointer::HidePointer);
    ComponentRegistry::Register<Zib::VRUISystem>("Zib.VRUISystem");
    ComponentRegistry::Register<Zib::VRUIPointerSwitchSideInput>("Zib.VRUIPointerSwitchSideInput");
}

}  // namespace

void RegisterVrMenusComponents() {
    RegisterWidgets();
    RegisterPointer();
}

}  // namespace Game
