#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq::Samples {

/// Each frame puts the object on its target (and turns it like the target with MatchRotation).
class FollowTransform : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> FollowTarget;
    bool MatchRotation = true;

    void OnFrame() override;

    ENGINE_FIELDS(FollowTransform, FollowTarget, MatchRotation)
};

}  // namespace Voq::Samples
