#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq {

class Grabbable;

/// Marks a child collider as belonging to a grabbable elsewhere in the hierarchy; the candidate finders resolve
/// the collider to ParentGrabbable.
class GrabbableChild : public engine::MonoBehaviour {
public:
    engine::Ref<Grabbable> ParentGrabbable;

    ENGINE_FIELDS(GrabbableChild, ParentGrabbable)
};

}  // namespace Voq
