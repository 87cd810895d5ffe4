#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class GameObject;
}

namespace Game::Mobile {

/// The target-point marker in the middle of the screen: shown exactly in a session of a ready game manager, outside
/// EditMode, while the rotate-camera tutorial is not running.
class TargetScreen final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> targetPoint;

    /// Whether the rotate-camera tutorial runs (none set: never).
    static void SetRotateCameraTutorialQuery(bool (*query)());
    /// Shows or hides the marker by the rule above.
    void UpdateState();

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(TargetScreen, targetPoint)

private:
    engine::SubscriptionId _stateSubscription = 0, _controlSubscription = 0;
};

}  // namespace Game::Mobile
