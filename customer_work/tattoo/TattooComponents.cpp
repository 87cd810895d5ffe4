/*
 * Binds component classes to the text names by which the content registry knows them, and binds
 * chosen members to names as well. Each chain starts with a class and its name, then adds the
 * methods and properties that can be reached by name. One call makes all the bindings, and the
 * function keeps no state of its own.
 */
#include "customer_work/tattoo/TattooComponents.h"

#include "customer_work/tattoo/AnalogueRegulator.h"
#include "customer_work/tattoo/AnalogueRegulatorSfx.h"
#include "customer_work/tattoo/ColliderActionNotifier.h"
#include "customer_work/tattoo/PaintHitTattooStencil.h"
#include "customer_work/tattoo/SelectStencilSfx.h"
#include "customer_work/tattoo/SelectStencilsGroupSfx.h"
#include "customer_work/tattoo/StencilPrinter.h"
#include "customer_work/tattoo/StencilPrinterSizeRegulator.h"
#include "customer_work/tattoo/StencilsSelector.h"
#include "customer_work/tattoo/TattooPracticeSkin.h"
#include "customer_work/tattoo/TattooStencilSticker.h"
#include "customer_work/tattoo/TattooStencilStickerAnimator.h"
#include "customer_work/tattoo/TattooStencilStickerOutline.h"
#include "customer_work/tattoo/InkContainer.h"
#include "customer_work/tattoo/InkTabletColorSelector.h"
#include "customer_work/tattoo/InkToolNeedle.h"
#include "customer_work/tattoo/InkToolNeedlesView.h"
#include "customer_work/tattoo/InkToolSizeButton.h"
#include "customer_work/tattoo/PaintHitTattooFreeDrawingInk.h"
#include "customer_work/tattoo/PaintHitTattooInk.h"
#include "customer_work/tattoo/TattooDirtCleaner.h"
#include "customer_work/tattoo/TattooDirtCleanerAnimator.h"
#include "customer_work/tattoo/TattooDirtCleanerSfx.h"
#include "customer_work/tattoo/TattooFreeDrawingTablet.h"
#include "customer_work/tattoo/TattooInkTool.h"
#include "customer_work/tattoo/TattooInkToolEngineSfx.h"
#include "customer_work/tattoo/TattooInkToolFreeDrawing.h"
#include "customer_work/tattoo/TattooStencilEraserTool.h"
#include "customer_work/tattoo/PathAutoEndPoints.h"
#include "customer_work/tattoo/PowerCord.h"
#include "customer_work/tattoo/PowerCordWaterAnimator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/navigation/PathCreator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Game {

// The strings are independent of the C++ identifiers: renaming a class leaves its string as it
// was, and content that refers to a component depends on that string. Change one only together
// with the content that uses it. Fields are not listed here; classes such as StencilSlot name
// theirs in ENGINE_FIELDS.
void RegisterCustomerWorkTattooComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PathAutoEndPoints>("PathAutoEndPoints");
    ComponentRegistry::Register<PowerCord>("PowerCord");
    // The compiler checks the member pointers, so removing a bound method breaks the build here.
    // It does not check the strings, so a misspelt name still compiles.
    ComponentRegistry::Register<PowerCordWaterAnimator>("PowerCordWaterAnimator")
            .Method("Activate", &PowerCordWaterAnimator::Activate)
            .Method("Deactivate", &PowerCordWaterAnimator::Deactivate)
            .Method("SetAmplitude", &PowerCordWaterAnimator::SetAmplitude);
    // A property joins a getter and a setter under one name: reading IsActive calls IsActive,
    // writing it calls SetIsActive. DetectHit is bound as a plain call.
    ComponentRegistry::Register<PaintHitTattooInk>("PaintHitTattooInk")
            .Property("IsActive", &PaintHitTattooInk::IsActive, &PaintHitTattooInk::SetIsActive)
            .Property("IsPreview", &PaintHitTattooInk::IsPreview, &PaintHitTattooInk::SetIsPreview)
            .Method("DetectHit", &PaintHitTattooInk::DetectHit);
    // Bound as methods because no getter is supplied: by name, the radius and the eraser mode can
    // be set but not read back.
    ComponentRegistry::Register<PaintHitTattooFreeDrawingInk>("PaintHitTattooFreeDrawingInk")
            .Method("SetRadius", &PaintHitTattooFreeDrawingInk::SetRadius)
            .Method("SetIsEraser", &PaintHitTattooFreeDrawingInk::SetIsEraser);
    // These two names are listed for this class only; the chain for TattooInkToolFreeDrawing below
    // does not repeat them.
    ComponentRegistry::Register<TattooInkTool>("TattooInkTool")
            .Method("SetToolActive", &TattooInkTool::SetToolActive)
            .Method("DeactivateTool", &TattooInkTool::DeactivateTool);
    ComponentRegistry::Register<TattooInkToolFreeDrawing>("TattooInkToolFreeDrawing")
            .Method("SetCollidersTrigger", &TattooInkToolFreeDrawing::SetCollidersTrigger);
    ComponentRegistry::Register<InkToolNeedle>("InkToolNeedle");
    // A second overload of a bound method can make a pointer like this ambiguous; it then needs a
    // cast to the intended signature.
    ComponentRegistry::Register<InkToolNeedlesView>("InkToolNeedlesView")
            .Method("SetNeedlesAmount", &InkToolNeedlesView::SetNeedlesAmount);
    ComponentRegistry::Register<InkContainer>("InkContainer");
    ComponentRegistry::Register<InkTabletColorSelector>("InkTabletColorSelector")
            .Method("SelectFirst", &InkTabletColorSelector::SelectFirst)
            .Method("ResetSelection", &InkTabletColorSelector::ResetSelection);
    ComponentRegistry::Register<InkToolSizeButton>("InkToolSizeButton");
    ComponentRegistry::Register<TattooFreeDrawingTablet>("TattooFreeDrawingTablet");
    ComponentRegistry::Register<TattooInkToolEngineSfx>("TattooInkToolEngineSfx")
            .Method("OnBecomeActive", &TattooInkToolEngineSfx::OnBecomeActive)
            .Method("OnBecomeInactive", &TattooInkToolEngineSfx::OnBecomeInactive)
            .Method("OnPaintFailed", &TattooInkToolEngineSfx::OnPaintFailed);
    // Writing this property also switches the cleaner's hit tool and animator, but not its sound,
    // which the trigger and release handlers control.
    ComponentRegistry::Register<TattooDirtCleaner>("TattooDirtCleaner")
            .Property("IsActive", &TattooDirtCleaner::IsActive, &TattooDirtCleaner::SetIsActive);
    // The cleaner calls the same setter whenever its own state changes, so a value written here by
    // name lasts only until then.
    ComponentRegistry::Register<TattooDirtCleanerAnimator>("TattooDirtCleanerAnimator")
            .Property("IsActive", &TattooDirtCleanerAnimator::IsActive, &TattooDirtCleanerAnimator::SetIsActive);
    // TattooDirtCleaner calls OnBecomeActive and OnBecomeInactive on this class directly from C++,
    // so those need no name; only Play and Stop are bound.
    ComponentRegistry::Register<TattooDirtCleanerSfx>("TattooDirtCleanerSfx")
            .Method("Play", &TattooDirtCleanerSfx::Play)
            .Method("Stop", &TattooDirtCleanerSfx::Stop);
    ComponentRegistry::Register<TattooStencilEraserTool>("TattooStencilEraserTool");
    ComponentRegistry::Register<ColliderActionNotifier>("ColliderActionNotifier");
    ComponentRegistry::Register<AnalogueRegulator>("AnalogueRegulator");
    ComponentRegistry::Register<AnalogueRegulatorSfx>("AnalogueRegulatorSfx");
    ComponentRegistry::Register<PaintHitTattooStencil>("PaintHitTattooStencil")
            .Property("IsActive", &PaintHitTattooStencil::IsActive, &PaintHitTattooStencil::SetIsActive);
    ComponentRegistry::Register<TattooStencilSticker>("TattooStencilSticker")
            .Method("FadeOutAndDestroy", &TattooStencilSticker::FadeOutAndDestroy)
            .Method("ForceDropAndDestroy", &TattooStencilSticker::ForceDropAndDestroy)
            .Method("SetStencilViewVisible", &TattooStencilSticker::SetStencilViewVisible);
    ComponentRegistry::Register<TattooStencilStickerAnimator>("TattooStencilStickerAnimator");
    ComponentRegistry::Register<TattooStencilStickerOutline>("TattooStencilStickerOutline");
    // Writing PrintSize goes through SetPrintSize, the setter the size knob also uses, so any
    // limit kept there holds for both routes.
    ComponentRegistry::Register<StencilPrinter>("StencilPrinter")
            .Property("PrintSize", &StencilPrinter::PrintSize, &StencilPrinter::SetPrintSize)
            .Method("SetVisible", &StencilPrinter::SetVisible);
    // Needs no named members: it takes its knob and printer from its fields and acts through the
    // listeners made in OnStarted.
    ComponentRegistry::Register<StencilPrinterSizeRegulator>("StencilPrinterSizeRegulator");
    // The selector's two serialized events are reached as fields through ENGINE_FIELDS, so they do
    // not appear in this entry.
    ComponentRegistry::Register<StencilsSelector>("StencilsSelector");
    // Stops the tab's slide where it is: the material is already swapped, and the view can rest
    // anywhere between 0 and 0.005 until the next SetSelected.
    ComponentRegistry::Register<StencilsGroupButton>("StencilsGroupButton")
            .Method("CancelChangeSelectionAction", &StencilsGroupButton::CancelChangeSelectionAction);
    // Hide and show share one tween handle, so this name stops whichever is running; a pending
    // outline change is not affected.
    ComponentRegistry::Register<StencilSlot>("StencilSlot")
            .Method("CancelChangeVisibilityAnimation", &StencilSlot::CancelChangeVisibilityAnimation);
    // A call by name only updates the outlines. The panel raises onStencilSlotPressed from its
    // press listener, so no design is chosen this way.
    ComponentRegistry::Register<StencilsPanel>("StencilsPanel").Method("SelectSlot", &StencilsPanel::SelectSlot);
    // The last three kinds are bound by name alone; to make one of their methods callable by name,
    // chain a Method call as the entries above do.
    ComponentRegistry::Register<SelectStencilSfx>("SelectStencilSfx");
    ComponentRegistry::Register<SelectStencilsGroupSfx>("SelectStencilsGroupSfx");
    ComponentRegistry::Register<TattooPracticeSkin>("TattooPracticeSkin");
}

}  // namespace Game
