/*
 * Drives the motor sound from the machine's four events. Switching on starts a coroutine that
 * plays the start sound, waits, then begins the loop; hits and misses only change the loop's
 * volume, and switching off ends it. The coroutine handle is the shared state: both switch
 * handlers stop the old one first, so at most one start is pending.
 */
#include "customer_work/tattoo/TattooInkToolEngineSfx.h"

#include "customer_work/tattoo/TattooInkTool.h"
#include "engine/routine/Wait.h"

namespace Game {

void TattooInkToolEngineSfx::OnStarted() {
    TattooInkTool* tool = tattooInkTool.Get();
    if (!tool) return;
    _listened = tool;
    engine::Ref<TattooInkToolEngineSfx> self(this);
    _active = tool->OnBecomeActive().AddListener([self] {
        if (auto* s = self.Get()) s->OnBecomeActive();
    });
    _inactive = tool->OnBecomeInactive().AddListener([self] {
        if (auto* s = self.Get()) s->OnBecomeInactive();
    });
    _paint = tool->OnPaint().AddListener([self](engine::RaycastHit hit) {
        if (auto* s = self.Get()) s->OnPaint(hit);
    });
    _failed = tool->OnPaintFailed().AddListener([self] {
        if (auto* s = self.Get()) s->OnPaintFailed();
    });
}

void TattooInkToolEngineSfx::OnDestroyed() {
    // Uses the tool subscribed to at start, since the ids belong to its events and tattooInkTool
    // may point elsewhere by now.
    if (TattooInkTool* tool = _listened.Get()) {
        tool->OnBecomeActive().RemoveListener(_active);
        tool->OnBecomeInactive().RemoveListener(_inactive);
        tool->OnPaint().RemoveListener(_paint);
        tool->OnPaintFailed().RemoveListener(_failed);
    }
    StopCoroutine(_onBecomeActiveAction);
}

void TattooInkToolEngineSfx::OnBecomeActive() {
    const TattooInkTool* tool = tattooInkTool.Get();
    // The preview flag is read at this moment, so a tool has to set it before it switches on.
    if (tool && tool->IsPreview()) return;
    StopCoroutine(_onBecomeActiveAction);
    _onBecomeActiveAction = StartCoroutine(StartEngine());
}

engine::Routine TattooInkToolEngineSfx::StartEngine() {
    if (engine::AudioSource* start = startEngineSfx.Get()) start->Play();
    co_await engine::Wait::Seconds(startEngineSfxDuration);
    if (engine::AudioSource* loop = engineLoopSfx.Get()) {
        // The loop begins at idle volume even if paint hits came during the start sound: a hit at
        // 0.4 s sets 1.0, this line sets 0.5 at 1 s, and the next hit raises it again.
        loop->SetVolume(idleVolume);
        loop->Play();
    }
    _onBecomeActiveAction = {};
}

void TattooInkToolEngineSfx::OnBecomeInactive() {
    StopCoroutine(_onBecomeActiveAction);
    _onBecomeActiveAction = {};
    if (engine::AudioSource* loop = engineLoopSfx.Get()) loop->Stop();
    if (engine::AudioSource* stop = stopEngineSfx.Get()) stop->Play();
}

void TattooInkToolEngineSfx::OnPaint(const engine::RaycastHit&) {
    if (CustomHaptics* h = haptics.Get()) h->DoHaptics();
    SetLoopVolume(paintingVolume);
}

void TattooInkToolEngineSfx::OnPaintFailed() { SetLoopVolume(idleVolume); }

void TattooInkToolEngineSfx::SetLoopVolume(float volume) {
    if (engine::AudioSource* loop = engineLoopSfx.Get()) loop->SetVolume(volume);
}

}  // namespace Game
