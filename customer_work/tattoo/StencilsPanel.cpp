/*
 * Hands designs to slots by position and merges the slots' presses into one panel event. A press
 * updates the selection before the event is raised, so listeners see the outlines already changed.
 * Empty entries keep their place in the list, so slot and design indices stay matched.
 */
#include "customer_work/tattoo/StencilsPanel.h"

#include <algorithm>

#include "customer_work/rig/FingerHelper.h"
#include "customer_work/tattoo/StencilSprite.h"

namespace Game {

void StencilsPanel::OnStarted() {
    const std::vector<engine::Collider*> fingers = FingerHelper::FindFingersColliders(Finger::Type::Index);
    engine::Ref<StencilsPanel> self(this);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        StencilSlot* slot = slots[i].Get();
        if (!slot) continue;
        if (ColliderButton* button = slot->colliderButton.Get()) IndexFingersPress(*button, fingers);
        const int index = static_cast<int>(i);
        // The index is fixed at subscription, so reordering slots after start would make a press
        // select the wrong one.
        _listened.emplace_back(slot, slot->onPressed.Subscribe([self, index](StencilSlot& pressed) {
            if (auto* p = self.Get()) {
                p->SelectSlot(index);
                p->onStencilSlotPressed.Invoke(pressed);
            }
        }));
    }
}

void StencilsPanel::OnDestroyed() {
    for (auto& [slot, id] : _listened)
        if (StencilSlot* s = slot.Get()) s->onPressed.Unsubscribe(id);
    _listened.clear();
}

void StencilsPanel::ShowSlots(const std::vector<std::shared_ptr<TattooStencilPreset>>& stencils, bool instant) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        StencilSlot* slot = slots[i].Get();
        if (!slot) continue;
        // With 6 slots and 4 designs, slots 4 and 5 are disabled.
        if (i >= stencils.size()) {
            slot->Disable(instant);
        } else {
            slot->Show(stencils[i], static_cast<int>(i), instant);
            // Also cancels a pending flash, so no outline from the former group stays on the new
            // design.
            slot->SetOutlineVisible(false, 0);
        }
    }
}

void StencilsPanel::SelectSlot(int slotIndex) {
    // An index that matches no slot, such as -1, just hides the outlines.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (StencilSlot* slot = slots[i].Get()) slot->SetSelected(static_cast<int>(i) == slotIndex);
}

bool StencilsPanel::AreAllIconsReady() const {
    return std::all_of(slots.begin(), slots.end(), [](const engine::Ref<StencilSlot>& s) {
        const StencilSlot* slot = s.Get();
        return !slot || slot->IsIconReady();
    });
}

}  // namespace Game
