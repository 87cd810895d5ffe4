#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Voq {

/// Shows HandToToggle only while it is at least DistanceToShow from OtherHandTransform.
class HandRepresentationHelper : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> HandToToggle;
    engine::Ref<engine::Transform> OtherHandTransform;
    float DistanceToShow = 0.1f;

    void OnFrame() override;

    ENGINE_FIELDS(HandRepresentationHelper, HandToToggle, OtherHandTransform, DistanceToShow)
};

}  // namespace Voq
