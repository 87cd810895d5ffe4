#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// Keeps chosen local coordinates of the object within their bounds every frame.
class ConstrainLocalPosition : public engine::MonoBehaviour {
public:
    bool ConstrainLocalX = false;
    float LocalXMin = -1.0f;
    float LocalXMax = 1.0f;
    bool ConstrainLocalY = false;
    float LocalYMin = -1.0f;
    float LocalYMax = 1.0f;
    bool ConstrainLocalZ = false;
    float LocalZMin = -1.0f;
    float LocalZMax = 1.0f;

    void OnFrame() override;

    ENGINE_FIELDS(ConstrainLocalPosition, ConstrainLocalX, LocalXMin, LocalXMax, ConstrainLocalY, LocalYMin, LocalYMax,
                  ConstrainLocalZ, LocalZMin, LocalZMax)
};

}  // namespace Voq
