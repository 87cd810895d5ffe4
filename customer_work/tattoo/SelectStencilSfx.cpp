/*
 * Subscribes to the panel's slot-press event at start, plays the click at the pressed slot, and
 * unsubscribes on destruction.
 */
#include "customer_work/tattoo/SelectStencilSfx.h"

namespace Game {

void PlayClickAt(engine::AudioSource* audioSource, engine::Vector3 position) {
    if (!audioSource) return;
    audioSource->GetTransform()->SetPosition(position);
    audioSource->Play();
}

void SelectStencilSfx::OnStarted() {
    StencilsPanel* panel = stencilsPanel.Get();
    if (!panel) return;
    // Remembered so that OnDestroyed unsubscribes from this same panel even if stencilsPanel is
    // reassigned meanwhile.
    _listened = panel;
    engine::Ref<SelectStencilSfx> self(this);
    _id = panel->onStencilSlotPressed.Subscribe([self](StencilSlot& slot) {
        if (auto* s = self.Get()) PlayClickAt(s->audioSource.Get(), slot.Position());
    });
}

void SelectStencilSfx::OnDestroyed() {
    if (StencilsPanel* panel = _listened.Get()) panel->onStencilSlotPressed.Unsubscribe(_id);
}

}  // namespace Game
