#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq::Samples {

/// Each frame turns the object's forward axis toward its target by at most one radian per second.
class RotateTowards : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> TargetTransform;

    void OnFrame() override;

    ENGINE_FIELDS(RotateTowards, TargetTransform)
};

}  // namespace Voq::Samples
