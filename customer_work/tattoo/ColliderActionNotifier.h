#pragma once

#include "core/utils/CollisionData.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"

namespace Game {

/// Passes its collider's trigger and collision contacts on as plain callbacks, so another component can react to
/// a child collider.
class ColliderActionNotifier : public engine::MonoBehaviour {
public:
    engine::Event<engine::Collider&> TriggerEnter, TriggerExit;
    engine::Event<const Zib::Shared::CollisionData&> CollisionEnter, CollisionExit;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};

}  // namespace Game
