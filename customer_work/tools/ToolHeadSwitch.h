#pragma once

#include <vector>

#include "customer_work/tools/ToolEventHooks.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game {

/// Authored wiring of a headset tool's working parts (the trimmer's cutting head, a spray's painting): the parts
/// are off, on from trigger down to trigger up or release. The phone tools switch the same parts themselves.
class ToolHeadSwitch : public ToolEventHooks {
public:
    std::vector<engine::Ref<engine::Behaviour>> heads;

    void SetHeadsActive(bool active);

    ENGINE_FIELDS(ToolHeadSwitch, heads)

protected:
    void OnStarted() override;
};

}  // namespace Game
