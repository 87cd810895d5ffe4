/*
 * Enables a tool's working parts only between trigger down and trigger up or release, through
 * handlers hooked at start.
 */
#include "customer_work/tools/ToolHeadSwitch.h"

namespace Game {

void ToolHeadSwitch::OnStarted() {
    TakeEvents();
    // Parts may be authored enabled; without this they would work before the first trigger pull.
    SetHeadsActive(false);
    engine::Ref<ToolHeadSwitch> self(this);
    Hook(&Voq::GrabbableSceneEvents::onTriggerDown, [self] {
        if (auto* s = self.Get()) s->SetHeadsActive(true);
    });
    Hook(&Voq::GrabbableSceneEvents::onTriggerUp, [self] {
        if (auto* s = self.Get()) s->SetHeadsActive(false);
    });
    Hook(&Voq::GrabbableSceneEvents::onRelease, [self] {
        if (auto* s = self.Get()) s->SetHeadsActive(false);
    });
}

void ToolHeadSwitch::SetHeadsActive(bool active) {
    for (auto& head : heads)
        if (engine::Behaviour* b = head.Get()) b->SetEnabled(active);
}

}  // namespace Game
