/*
 * Passes the button's preset to the machine whose needle touches it, and swaps the marker's
 * material through Select, which the touch itself does not call.
 */
#include "customer_work/tattoo/InkToolSizeButton.h"

#include "customer_work/tattoo/InkTabletColorSelector.h"
#include "customer_work/tattoo/InkToolNeedle.h"
#include "customer_work/tattoo/TattooInkToolFreeDrawing.h"

namespace Game {

void InkToolSizeButton::Select(bool isSelected) {
    engine::MeshRenderer* renderer = selectionRenderer.Get();
    if (!renderer) return;
    // Captured on the first call, before any swap; taking it again later could store the selected
    // material as the original.
    if (!_tookOriginal) {
        _tookOriginal = true;
        _originalMaterial = renderer->SharedMaterial();
    }
    const InkTabletColorSelector* selector = colorSelector.Get();
    std::shared_ptr<engine::Material> material =
            isSelected ? (selector ? selector->selectedMaterial : nullptr) : _originalMaterial;
    // Without a material to apply, the marker keeps its present look.
    if (material) renderer->SetSharedMaterial(std::move(material));
}

void InkToolSizeButton::OnTriggerEnter(engine::Collider& other) {
    TattooInkToolFreeDrawing* machine = InkToolNeedle::MachineOfNeedle(other);
    if (!machine) return;
    machine->SetSizePreset(targetPreset);
    InkToolNeedle::PlaySelectionFeedback(other);
}

}  // namespace Game
