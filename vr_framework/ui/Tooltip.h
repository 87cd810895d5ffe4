#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Voq {

class LineToTransform;

/// A tip floating beside the object it describes (DrawLineTo), turned towards the main camera and hidden beyond
/// MaxViewDistance; with UseWorldYAxis the offset's height is applied in world space.
class Tooltip : public engine::MonoBehaviour {
public:
    engine::Vector3 TipOffset{1.5f, 0.2f, 0.0f};
    bool UseWorldYAxis = true;
    float MaxViewDistance = 10.0f;
    engine::Ref<engine::Transform> DrawLineTo;

    virtual void UpdateTooltipPosition();

    void OnStarted() override;
    void OnFrame() override { UpdateTooltipPosition(); }

    ENGINE_FIELDS(Tooltip, TipOffset, UseWorldYAxis, MaxViewDistance, DrawLineTo)

protected:
    engine::Ref<engine::Transform> childTransform;
    engine::Ref<LineToTransform> lineTo;
    engine::Ref<engine::Transform> lookAt;
};

}  // namespace Voq
