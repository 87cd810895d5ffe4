#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"

namespace engine {
class Transform;
}

namespace Voq {

/// A fixed landing point: a teleport arc that ends on this object's collider is valid whatever its slope, layer
/// or clearance, and puts the player at DestinationTransform, facing its way when ForcePlayerRotation is set.
class TeleportDestination : public engine::MonoBehaviour {
public:
    /// Where the player lands; this object when unset.
    engine::Ref<engine::Transform> DestinationTransform;
    bool ForcePlayerRotation = false;
    /// Raised after the player has landed here.
    engine::SerializedEvent<> OnPlayerTeleported;

    ENGINE_FIELDS(TeleportDestination, DestinationTransform, ForcePlayerRotation, OnPlayerTeleported)
};

}  // namespace Voq
