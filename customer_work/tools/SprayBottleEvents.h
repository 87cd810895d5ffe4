#pragma once

#include "customer_work/feedback/CustomHaptics.h"
#include "customer_work/tools/ToolEventHooks.h"

namespace Game {

/// A spray bottle: the trigger starts its particles and one haptic pulse; the particles run until they end or the
/// bottle is released.
class SprayBottleEvents : public ToolEventHooks {
public:
    void SetHaptics();

protected:
    void OnStarted() override;

private:
    engine::Ref<CustomHaptics> haptics;
};

}  // namespace Game
