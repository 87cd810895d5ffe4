#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Voq {
class Grabbable;
}

namespace Game {

/// A tooltip that goes for good once its grabbable has been held: holding it turns the temporary metadata item
/// off and saves it; the tooltip removes itself whenever that item is off (or missing).
class DisableTooltip : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::Grabbable> grabbable;
    std::string tooltipIOKey = "tooltip.chair_rotation";

    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(DisableTooltip, grabbable, tooltipIOKey)

private:
    void Check();

    engine::SubscriptionId _listener = 0;
};

}  // namespace Game
