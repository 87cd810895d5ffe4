#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"

namespace engine {
class InputAction;
}

namespace Zib {

/// Moves the UI pointer on this object to the other hand each time its input action performs.
class VRUIPointerSwitchSideInput : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::InputAction> inputAction;

    void OnStarted() override;
    void OnDestroyed() override;
    void SwitchSide(engine::InputAction& context);

private:
    engine::SubscriptionId _performed = 0;
};

}  // namespace Zib
