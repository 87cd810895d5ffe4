/*
 * Hosts routines on a component by forwarding start and stop requests to the current
 * RoutineScheduler. Without a scheduler, starting logs a warning and returns an empty handle,
 * while stopping does nothing.
 */
#include "engine/core/MonoBehaviour.h"

#include "engine/core/detail/World.h"
#include "engine/io/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

MonoBehaviour::MonoBehaviour() = default;

MonoBehaviour::~MonoBehaviour() {
    // Routines normally end with the object's destruction; this only guards a component freed some other way.
    if (!_routines.empty()) {
        if (auto* scheduler = RoutineScheduler::Current()) scheduler->StopAll(this);
    }
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    auto* scheduler = RoutineScheduler::Current();
    GameObject* object = GetGameObject();
    // The component's enabled flag is not tested, so a disabled component on an active object can
    // still start a routine.
    if (!scheduler || IsDestroyed() || !object || !object->ActiveInHierarchy()) {
        // The object may be null here, in which case the warning uses the component's own name.
        Log::Warning("Coroutine couldn't be started because the game object '" + (object ? object->Name() : Name()) +
                             "' is inactive or destroyed",
                     this);
        return {};
    }
    return scheduler->Start(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
    if (auto* scheduler = RoutineScheduler::Current()) scheduler->Stop(this, routine);
}

void MonoBehaviour::StopAllCoroutines() {
    if (auto* scheduler = RoutineScheduler::Current()) scheduler->StopAll(this);
}

}  // namespace engine
