/*
 * Plays a start sound and, after startSfxDuration, the loop, in one coroutine that both switch
 * methods stop first, so a repeated switch-on never leaves two starts pending.
 */
#include "customer_work/tattoo/TattooDirtCleanerSfx.h"

#include "engine/routine/Wait.h"

namespace Game {

void TattooDirtCleanerSfx::OnBecomeActive() {
    StopCoroutine(_onBecomeActiveAction);
    _onBecomeActiveAction = StartCoroutine(StartLoop());
}

engine::Routine TattooDirtCleanerSfx::StartLoop() {
    if (engine::AudioSource* start = startSfx.Get()) start->Play();
    co_await engine::Wait::Seconds(startSfxDuration);
    if (engine::AudioSource* loop = loopSfx.Get()) loop->Play();
    _onBecomeActiveAction = {};
}

void TattooDirtCleanerSfx::OnBecomeInactive() {
    // Switched off within the default 0.3 s start, the waiting loop would otherwise begin after
    // the stop sound.
    StopCoroutine(_onBecomeActiveAction);
    _onBecomeActiveAction = {};
    if (engine::AudioSource* loop = loopSfx.Get()) loop->Stop();
    if (engine::AudioSource* stop = stopSfx.Get()) stop->Play();
}

}  // namespace Game
