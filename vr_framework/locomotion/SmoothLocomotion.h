#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/ConcurrentEvent.h"

namespace Voq {

/// Moves the player rig with the thumbstick. Held objects follow the rig around every move through these events.
/// Subscribing is safe from any thread; the events are raised on the main thread.
class SmoothLocomotion : public engine::MonoBehaviour {
public:
    static engine::ConcurrentEvent<>& OnBeforeMove() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
    static engine::ConcurrentEvent<>& OnAfterMove() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
};

}  // namespace Voq
