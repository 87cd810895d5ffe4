#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Voq {
class Grabber;
}

namespace Voq::Samples {

/// A ragdoll limb that comes off: the grabbing hand is handed a loose grabbable copy, the bone shrinks away and an
/// optional object (a stump) appears. Both operations are for authored events.
class DetachableLimb : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> ShrinkBone;
    engine::Ref<engine::GameObject> ReplaceGrabbableWith;  ///< an inactive grabbable limb
    engine::Ref<engine::GameObject> EnableOnDetach;

    void DoDismemberment(Grabber* grabbedBy);
    void ReverseDismemberment();

    ENGINE_FIELDS(DetachableLimb, ShrinkBone, ReplaceGrabbableWith, EnableOnDetach)
};

}  // namespace Voq::Samples
