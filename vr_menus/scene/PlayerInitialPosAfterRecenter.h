#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"

namespace Game {

/// Base of the reactions to a recentred headset pose: subscribes while it lives (the GlobalManager must exist
/// when it starts).
class RecenterListener : public engine::MonoBehaviour {
public:
    virtual void OnRecenteredPose() = 0;

    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::SubscriptionId _subscription = 0;
};

/// Places the rig again at the scene's spot after every recentred pose.
class PlayerInitialPosAfterRecenter : public RecenterListener {
public:
    void OnRecenteredPose() override;
};

/// Drops any movement input in progress after every recentred pose.
class PlayerLocomotionAfterRecenter : public RecenterListener {
public:
    void OnRecenteredPose() override;
};

}  // namespace Game
