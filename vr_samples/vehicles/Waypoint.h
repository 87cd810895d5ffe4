#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq::Samples {

/// A node of a chain of destinations for MoveToWaypoint.
class Waypoint : public engine::MonoBehaviour {
public:
    engine::Ref<Waypoint> Destination;  ///< the next node; none at the end of the chain

    ENGINE_FIELDS(Waypoint, Destination)
};

}  // namespace Voq::Samples
