/*
 * Turns the eraser's nearby hit on at grab and off at release; the hooks hold a weak reference, so
 * an event raised after the tool is gone does nothing.
 */
#include "customer_work/tattoo/TattooStencilEraserTool.h"

namespace Game {

void TattooStencilEraserTool::OnStarted() {
    TakeEvents(grabbableSceneEvents);
    engine::Ref<TattooStencilEraserTool> self(this);
    Hook(&Voq::GrabbableSceneEvents::onGrab, [self](Voq::Grabber*) {
        if (auto* t = self.Get()) t->SetErasing(true);
    });
    Hook(&Voq::GrabbableSceneEvents::onRelease, [self] {
        if (auto* t = self.Get()) t->SetErasing(false);
    });
}

void TattooStencilEraserTool::SetErasing(bool erasing) {
    if (engine::HitNearby* hit = hitTool.Get()) hit->SetEnabled(erasing);
}

}  // namespace Game
