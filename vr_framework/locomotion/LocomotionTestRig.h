#pragma once

// Test scene for the rig's locomotion: the grab rig's simulated headset and controllers, with helpers to script the
// sticks and the head, and a recorder of the rig's static movement events.

#include <cmath>
#include <string>
#include <vector>

#include "engine/events/ConcurrentEvent.h"
#include "engine/math/Vector2.h"
#include "vr_framework/grab/GrabTestRig.h"

namespace Voq::test {

/// Appends a name to a log on each raise of a static event, and unsubscribes when it goes.
class EventRecorder {
public:
    EventRecorder(engine::ConcurrentEvent<>& event, std::string name, std::vector<std::string>& log)
        : _event(event), _id(event.Subscribe([&log, name] { log.push_back(name); })) {}
    ~EventRecorder() { _event.Unsubscribe(_id); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

private:
    engine::ConcurrentEvent<>& _event;
    engine::SubscriptionId _id;
};

class LocomotionRigFixture : public GrabRigFixture {
protected:
    /// Scripts a controller's thumbstick; it takes effect at the next frame.
    void SetStick(ControllerHand hand, engine::Vector2 value) { Controller(hand).Set("Primary2DAxis", value); }
    void SetStickX(ControllerHand hand, float x) { SetStick(hand, engine::Vector2(x, 0.0f)); }

    /// Yaw of a transform in degrees, in (-180, 180].
    static float Yaw(const engine::Transform& t) {
        float y = std::fmod(t.EulerAngles().y, 360.0f);
        if (y > 180.0f) y -= 360.0f;
        if (y <= -180.0f) y += 360.0f;
        return y;
    }
};

}  // namespace Voq::test
