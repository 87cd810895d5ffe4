#include "customer_work/tattoo/TattooComponents.h"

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
#include "engine/content/ComponentRegistry.h"

namespace Game {

void RegisterCustomerWorkTattooComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PaintHitTattooInk>("PaintHitTattooInk")
            .Property("IsActive", &PaintHitTattooInk::IsActive, &PaintHitTattooInk::SetIsActive)
            .Property("IsPreview", &PaintHitTattooInk::IsPreview, &PaintHitTattooInk::SetIsPreview)
            .Method("DetectHit", &PaintHitTattooInk::DetectHit);
    ComponentRegistry::Register<PaintHitTattooFreeDrawingInk>("PaintHitTattooFreeDrawingInk")
            .Method("SetRadius", &PaintHitTattooFreeDrawingInk::SetRadius)
            .Method("SetIsEraser", &PaintHitTattooFreeDrawingInk::SetIsEraser);
    ComponentRegistry::Register<TattooInkTool>("TattooInkTool")
            .Method("SetToolActive", &TattooInkTool::SetToolActive)
            .Method("DeactivateTool", &TattooInkTool::DeactivateTool);
    ComponentRegistry::Register<TattooInkToolFreeDrawing>("TattooInkToolFreeDrawing")
            .Method("SetCollidersTrigger", &TattooInkToolFreeDrawing::SetCollidersTrigger);
    ComponentRegistry::Register<InkToolNeedle>("InkToolNeedle");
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
    ComponentRegistry::Register<TattooDirtCleaner>("TattooDirtCleaner")
            .Property("IsActive", &TattooDirtCleaner::IsActive, &TattooDirtCleaner::SetIsActive);
    ComponentRegistry::Register<TattooDirtCleanerAnimator>("TattooDirtCleanerAnimator")
            .Property("IsActive", &TattooDirtCleanerAnimator::IsActive, &TattooDirtCleanerAnimator::SetIsActive);
    ComponentRegistry::Register<TattooDirtCleanerSfx>("TattooDirtCleanerSfx")
            .Method("Play", &TattooDirtCleanerSfx::Play)
            .Method("Stop", &TattooDirtCleanerSfx::Stop);
    ComponentRegistry::Register<TattooStencilEraserTool>("TattooStencilEraserTool");
}

}  // namespace Game
