/*
 * Turns each scheduling call into a coroutine on the host. Five of them only pick a wait and share
 * StartIfActive and After; InvokeAfterFrames has its own loop because it may wait several times or
 * not at all. All go through ActiveAndEnabled first, so a missing host throws before anything is
 * scheduled.
 */
#include "core/utils/CoroutineUtils.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"

namespace {

// Parameters are taken by value, so the routine's frame owns them for as long as it waits.
engine::Routine After(engine::WaitAwaiter wait, CoroutineUtils::Action action) {
    co_await std::move(wait);
    // An empty action throws std::bad_function_call here, when the wait ends, not at the
    // scheduling call.
    action();
}

// With skipFrames 2 the loop waits twice; with 0 or less it is skipped and action runs without
// suspending.
engine::Routine AfterEndsOfFrame(int skipFrames, CoroutineUtils::Action action) {
    for (int left = skipFrames; left > 0; --left) co_await engine::Wait::EndOfFrame();
    action();
}

// Throws for a missing host instead of returning false, so callers can tell an argument error from
// a host that is merely inactive.
bool ActiveAndEnabled(engine::MonoBehaviour* host) {
    if (!host || host->IsDestroyed()) throw std::invalid_argument("host: a host component is required");
    return host->Enabled() && host->GetGameObject()->ActiveInHierarchy();
}

engine::Coroutine StartIfActive(engine::MonoBehaviour* host, engine::WaitAwaiter wait, CoroutineUtils::Action action) {
    if (!ActiveAndEnabled(host)) return {};
    return host->StartCoroutine(After(std::move(wait), std::move(action)));
}

}  // namespace

engine::Coroutine CoroutineUtils::InvokeNextFrame(engine::MonoBehaviour* host, Action action) {
    return StartIfActive(host, engine::Wait::NextFrame(), std::move(action));
}

engine::Coroutine CoroutineUtils::InvokeAtEndOfFrame(engine::MonoBehaviour* host, Action action) {
    return StartIfActive(host, engine::Wait::EndOfFrame(), std::move(action));
}

engine::Coroutine CoroutineUtils::InvokeDelayed(engine::MonoBehaviour* host, float delay, Action action) {
    return StartIfActive(host, engine::Wait::Seconds(delay), std::move(action));
}

engine::Coroutine CoroutineUtils::InvokeDelayedUnscaled(engine::MonoBehaviour* host, float delay, Action action) {
    return StartIfActive(host, engine::Wait::RealSeconds(delay), std::move(action));
}

engine::Coroutine CoroutineUtils::InvokeOnNextPhysicsStep(engine::MonoBehaviour* host, Action action) {
    return StartIfActive(host, engine::Wait::PhysicsStep(), std::move(action));
}

engine::Coroutine CoroutineUtils::InvokeAfterFrames(engine::MonoBehaviour* host, int skipFrames, Action action) {
    // Tested before the routine exists, since with skipFrames 0 starting it already runs action.
    if (!ActiveAndEnabled(host)) return {};
    return host->StartCoroutine(AfterEndsOfFrame(skipFrames, std::move(action)));
}

void CoroutineUtils::StopCoroutineSafe(engine::MonoBehaviour* host, const engine::Coroutine& routine) {
    // Checked before the handle, so a missing host throws even when routine is empty.
    if (!host || host->IsDestroyed()) throw std::invalid_argument("host: the host component is missing or destroyed");
    if (routine) host->StopCoroutine(routine);
}
