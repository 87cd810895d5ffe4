/*
 * Keeps the needle switched on for as long as the machine is held and uses the preview flag to
 * tell aiming from painting: grab previews, trigger down paints, trigger up previews again,
 * release switches off. The flag is set before each SetToolActive(true), because switching on
 * detects at once and would otherwise act in the old mode.
 */
#include "customer_work/tattoo/TattooInkToolFreeDrawing.h"

#include "customer_work/tattoo/InkToolSizeButton.h"
#include "engine/render/Material.h"

namespace Game {

void TattooInkToolFreeDrawing::OnStarted() {
    TattooInkTool::OnStarted();
    // The buttons are gathered before SetSizePreset below, which goes through this list to mark
    // the default's button.
    _inkToolSizeButtons.clear();
    for (InkToolSizeButton* button : engine::Object::FindObjectsOfType<InkToolSizeButton>(true))
        _inkToolSizeButtons.emplace_back(button);
    SetInkColor(defaultColor);
    SetSizePreset(defaultSizePreset);
    SetCollidersTrigger(true);
}

void TattooInkToolFreeDrawing::SetInkColor(engine::Color color) {
    if (PaintHitTattooFreeDrawingInk* hit = hitTattooInkFreeDrawing.Get()) hit->SetInkColor(color);
    if (engine::Renderer* liquid = liquidRenderer.Get())
        if (auto material = liquid->GetMaterial()) material->SetColor(LiquidTintProperty, color);
    if (engine::ParticleSystem* fx = inkFx.Get()) fx->SetStartColor(color);
}

bool TattooInkToolFreeDrawing::IsEraser() const {
    const PaintHitTattooFreeDrawingInk* hit = hitTattooInkFreeDrawing.Get();
    return hit && hit->IsEraser();
}

void TattooInkToolFreeDrawing::SetIsEraser(bool eraser) {
    if (PaintHitTattooFreeDrawingInk* hit = hitTattooInkFreeDrawing.Get()) hit->SetIsEraser(eraser);
}

void TattooInkToolFreeDrawing::SetSizePreset(const std::shared_ptr<InkToolSizePreset>& preset) {
    // A null preset, such as an unset default, leaves radius, view and button marks as they were.
    if (!preset) return;
    if (PaintHitTattooFreeDrawingInk* hit = hitTattooInkFreeDrawing.Get()) hit->SetRadius(preset->brushRadius);
    if (InkToolNeedlesView* view = needlesView.Get()) view->SetNeedlesAmount(preset->needlesAmount);
    // Presets are compared by identity, so one with equal values but a separate object does not
    // mark the button.
    for (auto& b : _inkToolSizeButtons)
        if (InkToolSizeButton* button = b.Get()) button->Select(button->targetPreset == preset);
}

void TattooInkToolFreeDrawing::SetCollidersTrigger(bool isTrigger) {
    for (auto& c : colliders)
        if (engine::Collider* collider = c.Get()) collider->SetIsTrigger(isTrigger);
}

void TattooInkToolFreeDrawing::OnGrab(Voq::Grabber*) {
    SetIsPreview(true);
    SetToolActive(true);
    SetCollidersTrigger(false);
}

void TattooInkToolFreeDrawing::OnTriggerDown() {
    SetIsPreview(false);
    SetToolActive(true);
}

void TattooInkToolFreeDrawing::OnTriggerUp() {
    // The needle goes off while still in painting mode, so listeners get a switch-off for the
    // painting before the preview switch-on follows.
    DeactivateTool();
    SetIsPreview(true);
    SetToolActive(true);
}

void TattooInkToolFreeDrawing::OnRelease() {
    DeactivateTool();
    SetCollidersTrigger(true);
}

}  // namespace Game
