#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/ConcurrentEvent.h"

namespace Voq {

/// Turns the player rig. Held objects lock to their hands around every turn through these events.
/// Subscribing is safe from any thread; the events are raised on the main thread.
class PlayerRotation : public engine::MonoBehaviour {
public:
    static engine::ConcurrentEvent<>& OnBeforeRotate() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
    static engine::ConcurrentEvent<>& OnAfterRotate() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
};

}  // namespace Voq
