#pragma once

#include "core/utils/VelocityTracker.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"

namespace Game {

/// Turns the grow direction of the stems whose roots it passes over toward the way it moves, while it moves fast
/// enough.
class DreadCombEffector : public engine::MonoBehaviour {
public:
    float radius = 0.1f;     ///< metres around the comb in which roots are combed
    float minSpeed = 0.75f;  ///< metres per second
    /// Raised once in each frame that turned at least one stem.
    engine::SerializedEvent<> onAppliedToDread;

    ENGINE_FIELDS(DreadCombEffector, radius, minSpeed, onAppliedToDread)

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    VelocityTracker _velocityTracker;
};

}  // namespace Game
