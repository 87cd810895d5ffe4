/*
 * Ties a tooltip's life to a saved flag: holding the grabbable clears the flag, and a cleared flag
 * destroys the whole tooltip object.
 */
#include "customer_work/feedback/DisableTooltip.h"

#include "core/io/Loaders.h"
#include "engine/core/GameObject.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game {

void DisableTooltip::OnStarted() {
    // Covers a flag that was already off before this start; the subscription covers later changes.
    Check();
    engine::Ref<DisableTooltip> self(this);
    _listener = IO::Loaders::OnMetadataChanged.Subscribe([self] {
        if (DisableTooltip* t = self.Get()) t->Check();
    });
}

void DisableTooltip::Check() {
    if (!IO::Loaders::metadata->tmp.IsItemEnabled(tooltipIOKey)) engine::Object::Destroy(GetGameObject());
}

void DisableTooltip::OnFrame() {
    Voq::Grabbable* g = grabbable.Get();
    if (!g || !g->BeingHeld) return;
    if (!IO::Loaders::metadata->tmp.IsItemEnabled(tooltipIOKey)) return;  // saved already
    // Clearing the flag makes the check above stop further saves while the item stays held.
    IO::Loaders::metadata->tmp.SetEnabled(tooltipIOKey, false);
    IO::Loaders::SaveMetadata();
}

void DisableTooltip::OnDestroyed() { IO::Loaders::OnMetadataChanged.Unsubscribe(_listener); }

}  // namespace Game
