#pragma once

#include "core/utils/VelocityTracker.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace Game {

/// A sphere the dread stems collide with (a hand, a comb's body, a blade): registered with the dread registry while
/// enabled; the stems push their curves out of it and take on its tracked velocity.
class DreadSphereCollider : public engine::MonoBehaviour {
public:
    /// Metres.
    float radius = 1.0f;

    ENGINE_FIELDS(DreadSphereCollider, radius)

    float Radius() const { return radius; }
    /// The tracker's current estimate, metres per second.
    engine::Vector3 Velocity() const { return _velocityTracker.EvalVelocity(); }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    VelocityTracker _velocityTracker;
};

}  // namespace Game
