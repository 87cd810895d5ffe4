#pragma once

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"
#include "engine/input/InputAction.h"

namespace DevTools {

/// Raises an authored event every time an input action performs (enabled at start).
class DebugInputAction final : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::InputAction> inputAction;
    engine::SerializedEvent<> onInputPerformed;

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(DebugInputAction, onInputPerformed)

private:
    engine::SubscriptionId _subscription = 0;
};

}  // namespace DevTools
