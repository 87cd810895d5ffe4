/*
 * Listens to the selector's group event from start to destruction and plays the click at the tab
 * through PlayClickAt.
 */
#include "customer_work/tattoo/SelectStencilsGroupSfx.h"

namespace Game {

void SelectStencilsGroupSfx::OnStarted() {
    StencilsSelector* selector = stencilsSelector.Get();
    if (!selector) return;
    // Keeps the listener id paired with the selector that issued it, whatever stencilsSelector
    // refers to later.
    _listened = selector;
    engine::Ref<SelectStencilsGroupSfx> self(this);
    _id = selector->OnStencilsGroupSelected().AddListener([self](StencilsGroupButton* tab) {
        if (auto* s = self.Get(); s && tab) PlayClickAt(s->audioSource.Get(), tab->Position());
    });
}

void SelectStencilsGroupSfx::OnDestroyed() {
    if (StencilsSelector* selector = _listened.Get()) selector->OnStencilsGroupSelected().RemoveListener(_id);
}

}  // namespace Game
