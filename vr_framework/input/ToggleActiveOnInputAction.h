#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/input/InputAction.h"

namespace Voq {

/// While enabled, each time the action is performed, ToggleObject (when set) switches its own active state.
class ToggleActiveOnInputAction : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::InputAction> InputAction;
    engine::Ref<engine::GameObject> ToggleObject;

    void OnEnabled() override;
    void OnDisabled() override;

    ENGINE_FIELDS(ToggleActiveOnInputAction, ToggleObject)

private:
    engine::SubscriptionId _subscription = 0;
};

}  // namespace Voq
