/*
 * Ties the headset UI component types to the string names under which content refers to them, and
 * binds some member functions to names as well. It only fills the engine's component registry and
 * creates no component, so it has to run before content that uses these names is loaded.
 */
#include "vr_framework/ui/VrUiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "vr_framework/ui/Button.h"
#include "vr_framework/ui/CollisionSound.h"
#include "vr_framework/ui/ConstrainLocalPosition.h"
#include "vr_framework/ui/HingeHelper.h"
#include "vr_framework/ui/LaserPointer.h"
#include "vr_framework/ui/Lever.h"
#include "vr_framework/ui/LineToTransform.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_framework/ui/Slider.h"
#include "vr_framework/ui/Tooltip.h"
#include "vr_framework/ui/UIButtonCollider.h"
#include "vr_framework/ui/UICanvasGroup.h"
#include "vr_framework/ui/UIPointer.h"
#include "vr_framework/ui/UITrigger.h"
#include "vr_framework/ui/VRCanvas.h"
#include "vr_framework/ui/VRKeyboard.h"
#include "vr_framework/ui/VRKeyboardKey.h"
#include "vr_framework/ui/VRTextInput.h"
#include "vr_framework/ui/VRUISystem.h"

namespace Voq {

// The strings are keys in their own right, separate from the C++ names: renaming a class here
// leaves its key as it is, while changing a key cuts off content that stores the old one. A new
// component needs its own line here.
void RegisterVrUiComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<VRUISystem>("VRUISystem");
    ComponentRegistry::Register<VRCanvas>("VRCanvas");
    ComponentRegistry::Register<UIPointer>("UIPointer").Method("HidePointer", &UIPointer::HidePointer);
    ComponentRegistry::Register<LaserPointer>("LaserPointer");
    ComponentRegistry::Register<PointerEvents>("PointerEvents");
    ComponentRegistry::Register<UIButtonCollider>("UIButtonCollider");
    ComponentRegistry::Register<UITrigger>("UITrigger");
    // ActivateCanvas takes the index of the canvas to show, so a call made by name has to supply
    // that argument.
    ComponentRegistry::Register<UICanvasGroup>("UICanvasGroup")
            .Method("ActivateCanvas", &UICanvasGroup::ActivateCanvas);
    ComponentRegistry::Register<VRKeyboard>("VRKeyboard")
            .Method("PressKey", &VRKeyboard::PressKey)
            .Method("ToggleShift", &VRKeyboard::ToggleShift)
            .Method("MoveCaretUp", &VRKeyboard::MoveCaretUp)
            .Method("MoveCaretBack", &VRKeyboard::MoveCaretBack);
    ComponentRegistry::Register<VRKeyboardKey>("VRKeyboardKey");
    ComponentRegistry::Register<VRTextInput>("VRTextInput");
    // Inside this namespace Button means Voq::Button, not engine::Button. The prefixed key keeps
    // the two apart by name, as it does for Slider below.
    ComponentRegistry::Register<Button>("Voq.Button");
    ComponentRegistry::Register<Lever>("Lever").Method("SetLeverAngle", &Lever::SetLeverAngle);
    ComponentRegistry::Register<Slider>("Voq.Slider");
    ComponentRegistry::Register<HingeHelper>("HingeHelper");
    ComponentRegistry::Register<Tooltip>("Tooltip");
    ComponentRegistry::Register<LineToTransform>("LineToTransform");
    ComponentRegistry::Register<ConstrainLocalPosition>("ConstrainLocalPosition");
    ComponentRegistry::Register<CollisionSound>("Voq.CollisionSound");
}

}  // namespace Voq
