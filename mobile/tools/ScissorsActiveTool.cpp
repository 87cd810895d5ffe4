/*
 * Runs one timed snip per turn-on: the cut ends by itself after activeHitTime, while the brushes
 * stay active until the tool turns off.
 */
#include "mobile/tools/ScissorsActiveTool.h"

#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"
#include "mobile/tools/ScissorsAnimator.h"
#include "mobile/tools/ToolBrushes.h"

namespace Game::Mobile {

void ScissorsActiveTool::SetBrushesActive(bool active) {
    if (ToolBrushes* b = Brushes()) b->SetActive(active);
}

void ScissorsActiveTool::OnStarted() {
    GrabbableActiveTool::OnStarted();
    SetBrushesActive(false);
    if (ScissorsAnimator* a = animator.Get()) a->SetClosed(true, false);
}

void ScissorsActiveTool::SetHitActive(bool active, float time) {
    // Drops the timer of an earlier snip, which could otherwise end a new one too soon.
    _hitOff.Kill();
    engine::Behaviour* h = hit.Get();
    if (h) h->SetEnabled(active);
    if (time > 0.0f && active) {
        // With the default 0.1 s the cut goes off 0.1 s after turn-on; that call passes false, so
        // its own time starts no further timer.
        _hitOff = engine::Tween::DelayedCall(time, [this] { SetHitActive(false, 0.1f); });
        if (h) _hitOff.SetLink(h);
    }
    if (ScissorsAnimator* a = animator.Get()) a->CloseAndOpen(true);
    if (active)
        if (engine::ParticleSystem* p = fx.Get()) p->Emit(oneCutFxAmount);
}

void ScissorsActiveTool::OnTurnOn() {
    GrabbableActiveTool::OnTurnOn();
    SetHitActive(true, activeHitTime);
    SetBrushesActive(true);
}

void ScissorsActiveTool::OnTurnOff() {
    GrabbableActiveTool::OnTurnOff();
    SetHitActive(false, 0.1f);
    SetBrushesActive(false);
    // Comes after SetHitActive, which has just started a close-and-open.
    if (ScissorsAnimator* a = animator.Get()) a->SetClosed(true, false);
}

}  // namespace Game::Mobile
