/*
 * Resolves a touching collider to the drawing machine that owns it and plays the selection
 * feedback for the touch.
 */
#include "customer_work/tattoo/InkToolNeedle.h"

#include "customer_work/feedback/ColorPickerFeedback.h"
#include "customer_work/tattoo/TattooInkToolFreeDrawing.h"
#include "engine/physics/Collider.h"

namespace Game {

TattooInkToolFreeDrawing* InkToolNeedle::InkTool() {
    if (!_looked) {
        // Set before the search so that a failed lookup is cached too: a needle put under a
        // machine after the first read still gives null.
        _looked = true;
        _parentInkTool = GetComponentInParent<TattooInkToolFreeDrawing>(true);
    }
    return _parentInkTool.Get();
}

TattooInkToolFreeDrawing* InkToolNeedle::MachineOfNeedle(engine::Collider& collider) {
    if (!collider.CompareTag(NeedleTag)) return nullptr;
    InkToolNeedle* needle = collider.GetComponent<InkToolNeedle>();
    return needle ? needle->InkTool() : nullptr;
}

void InkToolNeedle::PlaySelectionFeedback(engine::Collider& collider) {
    if (auto* feedback = collider.GetComponentInParent<ColorPickerFeedback>()) feedback->SelectionFeedback();
}

}  // namespace Game
