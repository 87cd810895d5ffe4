#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"

namespace Game {

/// Clears the headset view's fade when the headset is put on.
class HeadsetMountFader : public engine::MonoBehaviour {
public:
    void OnHMDMounted(bool mounted);

    void OnEnabled() override;
    void OnDestroyed() override;

private:
    bool _started = false;
    engine::SubscriptionId _mounted = 0;
};

}  // namespace Game
