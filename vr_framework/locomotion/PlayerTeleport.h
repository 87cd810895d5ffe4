#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/ConcurrentEvent.h"

namespace Voq {

/// Teleports the player rig. Held objects lock to their hands around every teleport through these events.
/// Subscribing is safe from any thread; the events are raised on the main thread.
class PlayerTeleport : public engine::MonoBehaviour {
public:
    static engine::ConcurrentEvent<>& OnBeforeTeleportFade() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
    static engine::ConcurrentEvent<>& OnBeforeTeleport() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
    static engine::ConcurrentEvent<>& OnAfterTeleport() {
        static engine::ConcurrentEvent<> event;
        return event;
    }
};

}  // namespace Voq
