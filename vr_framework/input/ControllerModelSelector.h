#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/ConcurrentEvent.h"

namespace Voq {

/// Shows the child model that matches the controller in use whenever the input bridge finds a controller: child 0
/// for a "quest 2", child 1 for another "quest", child 2 for a "rift" (names compared in lower case).
class ControllerModelSelector : public engine::MonoBehaviour {
public:
    /// The child shown last.
    int disableIndex = 0;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnApplicationQuit() override { isQuitting = true; }

    void UpdateControllerModel();
    /// Hides the child shown last and shows child childIndex.
    void EnableChildController(int childIndex);

    ENGINE_FIELDS(ControllerModelSelector, disableIndex)

private:
    bool isQuitting = false;
    engine::SubscriptionId _subscription = 0;
};

}  // namespace Voq
