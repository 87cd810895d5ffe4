/*
 * Turns trigger and release events into needle on and off, and passes the needle's paint hits and
 * misses on as the tool's own events. Control enters through the hooks set in OnStarted, which
 * call virtual handlers, so a derived machine can change the response to grab and trigger without
 * hooking again. Results come back through two listeners on the needle, which OnDestroyed removes.
 */
#include "customer_work/tattoo/TattooInkTool.h"

namespace Game {

void TattooInkTool::OnStarted() {
    TakeEvents(grabbableSceneEvents);
    engine::Ref<TattooInkTool> self(this);
    Hook(&Voq::GrabbableSceneEvents::onGrab, [self](Voq::Grabber* grabber) {
        if (auto* t = self.Get()) t->OnGrab(grabber);
    });
    Hook(&Voq::GrabbableSceneEvents::onTriggerDown, [self] {
        if (auto* t = self.Get()) t->OnTriggerDown();
    });
    Hook(&Voq::GrabbableSceneEvents::onTriggerUp, [self] {
        if (auto* t = self.Get()) t->OnTriggerUp();
    });
    Hook(&Voq::GrabbableSceneEvents::onRelease, [self] {
        if (auto* t = self.Get()) t->OnRelease();
    });
    if (PaintHitTattooInk* hit = hitTattooInk.Get()) {
        // Remembered apart from the public field, so that OnDestroyed unsubscribes from this same
        // needle even if hitTattooInk is reassigned.
        _listenedHit = hit;
        _paintListener = hit->OnPaint().AddListener([self](engine::RaycastHit h) {
            if (auto* t = self.Get()) t->HandlePaint(h);
        });
        _failListener = hit->OnPaintFailed().AddListener([self] {
            if (auto* t = self.Get()) t->HandlePaintFailed();
        });
    }
}

void TattooInkTool::OnDestroyed() {
    ToolEventHooks::OnDestroyed();
    if (PaintHitTattooInk* hit = _listenedHit.Get()) {
        hit->OnPaint().RemoveListener(_paintListener);
        hit->OnPaintFailed().RemoveListener(_failListener);
    }
}

bool TattooInkTool::IsPreview() const {
    const PaintHitTattooInk* hit = hitTattooInk.Get();
    return hit && hit->IsPreview();
}

void TattooInkTool::SetIsPreview(bool preview) {
    if (PaintHitTattooInk* hit = hitTattooInk.Get()) hit->SetIsPreview(preview);
}

void TattooInkTool::SetToolActive(bool isActive) {
    // Switching on detects at once, so the first paint or miss can reach listeners before
    // onBecomeActive does.
    if (PaintHitTattooInk* hit = hitTattooInk.Get()) hit->SetIsActive(isActive);
    if (isActive)
        onBecomeActive.Invoke();
    else
        onBecomeInactive.Invoke();
}

void TattooInkTool::DeactivateTool() {
    SetToolActive(false);
    if (engine::ParticleSystem* fx = inkFx.Get()) fx->Stop();
}

void TattooInkTool::OnGrab(Voq::Grabber*) {}
void TattooInkTool::OnTriggerDown() { SetToolActive(true); }
void TattooInkTool::OnTriggerUp() { DeactivateTool(); }
void TattooInkTool::OnRelease() { DeactivateTool(); }

void TattooInkTool::HandlePaint(const engine::RaycastHit& hit) {
    if (IsPreview()) return;
    if (engine::ParticleSystem* fx = inkFx.Get()) {
        // The default offset is negative, so it goes against the normal: a hit at z = 0 with
        // normal (0, 0, -1) puts the spray at z = 0.01, just beneath the surface.
        fx->GetTransform()->SetPosition(hit.point + hit.normal * inkFxPosOffset);
        fx->Play();
    }
    onPaint.Invoke(hit);
}

void TattooInkTool::HandlePaintFailed() {
    if (engine::ParticleSystem* fx = inkFx.Get()) fx->Stop();
    onPaintFailed.Invoke();
}

}  // namespace Game
