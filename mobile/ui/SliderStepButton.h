#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"

namespace Game::Mobile {

/// Binds a HUD button to move a slider component's value by step (the component clamps it): owner needs Value() and
/// SetValue(float). Returns the listener, 0 without a button.
template <class Owner>
engine::SubscriptionId BindSliderStepButton(const engine::Ref<engine::Button>& button, Owner* owner, float step) {
    engine::Button* b = button.Get();
    if (!b) return 0;
    engine::Ref<Owner> self(owner);
    return b->OnClick().AddListener([self, step] {
        if (Owner* o = self.Get()) o->SetValue(o->Value() + step);
    });
}

/// Removes a listener added by BindSliderStepButton while its button still exists.
inline void UnbindSliderStepButton(const engine::Ref<engine::Button>& button, engine::SubscriptionId id) {
    if (engine::Button* b = button.Get()) b->OnClick().RemoveListener(id);
}

}  // namespace Game::Mobile
