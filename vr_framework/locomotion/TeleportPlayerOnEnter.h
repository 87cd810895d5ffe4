#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Voq {

/// Teleports the player to TeleportDestination when their body (a character controller) enters this trigger.
class TeleportPlayerOnEnter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> TeleportDestination;

    void OnTriggerEnter(engine::Collider& other) override;

    ENGINE_FIELDS(TeleportPlayerOnEnter, TeleportDestination)
};

}  // namespace Voq
