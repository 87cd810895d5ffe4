/*
 * Tints the cup's renderers at start, then reacts to needles: the touching machine takes the cup's
 * settings, and the tablet's selection moves to this cup.
 */
#include "customer_work/tattoo/InkContainer.h"

#include "customer_work/tattoo/InkTabletColorSelector.h"
#include "customer_work/tattoo/InkToolNeedle.h"
#include "customer_work/tattoo/TattooInkToolFreeDrawing.h"
#include "engine/render/Material.h"

namespace Game {

void InkContainer::OnStarted() {
    for (auto& r : coloredRenderers)
        if (engine::Renderer* renderer = r.Get())
            if (auto material = renderer->GetMaterial()) material->SetColor(ColorProperty, color);
    tabletSelector = GetComponentInParent<InkTabletColorSelector>(true);
}

void InkContainer::OnTriggerEnter(engine::Collider& other) {
    TattooInkToolFreeDrawing* machine = InkToolNeedle::MachineOfNeedle(other);
    if (!machine) return;
    // Set on every dip, even when this cup is already selected.
    machine->SetInkColor(color);
    machine->SetIsEraser(isEraser);
    if (!isSelected) {
        InkTabletColorSelector* selector = tabletSelector.Get();
        // ResetSelection must run before the flag is set, or it would clear this cup too;
        // ChangeMaterials must run after, as it marks only flagged cups.
        if (selector) selector->ResetSelection();
        isSelected = true;
        if (selector) selector->ChangeMaterials();
    }
    InkToolNeedle::PlaySelectionFeedback(other);
}

}  // namespace Game
