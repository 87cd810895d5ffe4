/*
 * Wraps actions in coroutines that wait on a host component, and starts a caller's own routine
 * under an activity test. The two delayed calls throw on a missing host and ignore its active
 * state, while StartCoroutineIfActive logs or quietly returns an empty handle.
 */
#include "core/utils/ComponentExtensions.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/routine/Wait.h"

namespace Quendal::Utils {

namespace {

// The routine's frame owns action across the wait. An empty std::function is skipped, since
// calling one throws.
engine::Routine CallLater(ComponentExtensions::Action action, float delay) {
    co_await engine::Wait::Seconds(delay);
    if (action) action();
}

// The first call comes after delay alone: 0.05 and 0.1 give calls near 0.05, 0.15 and 0.25 s. The
// loop has no exit of its own.
engine::Routine CallRepeating(ComponentExtensions::Action action, float delay, float rate) {
    co_await engine::Wait::Seconds(delay);
    for (;;) {
        if (action) action();
        co_await engine::Wait::Seconds(rate);  // a rate of 0 or less still waits one frame
    }
}

void RequireComponent(const engine::MonoBehaviour* component) {
    if (!component || component->IsDestroyed()) {
        throw std::invalid_argument("component: a component is required to host the call");
    }
}

}  // namespace

engine::Coroutine ComponentExtensions::StartCoroutineIfActive(engine::MonoBehaviour* component,
                                                              engine::Routine routine) {
    if (!component || component->IsDestroyed()) {
        engine::Log::Info("StartCoroutineIfActive: the component passed in is missing");
        return {};
    }
    // Tested after the missing-host check because both reads go through component.
    if (!component->Enabled() || !component->GetGameObject()->ActiveSelf()) return {};
    return component->StartCoroutine(std::move(routine));
}

void ComponentExtensions::InvokeSafe(engine::MonoBehaviour* component, Action action, float delayInSeconds) {
    RequireComponent(component);
    component->StartCoroutine(CallLater(std::move(action), delayInSeconds));
}

void ComponentExtensions::InvokeRepeatingSafe(engine::MonoBehaviour* component, Action action, float delayInSeconds,
                                              float repeatRateInSeconds) {
    RequireComponent(component);
    component->StartCoroutine(CallRepeating(std::move(action), delayInSeconds, repeatRateInSeconds));
}

}  // namespace Quendal::Utils
