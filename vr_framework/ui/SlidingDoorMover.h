#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// A sliding door that eases its local x toward OpenXValue times the target set last (0 shut, 1 open).
class SlidingDoorMover : public engine::MonoBehaviour {
public:
    float DoorSpeed = 5.0f;
    float OpenXValue = -1.0f;

    void SetTargetPosition(float targetValue) { targetXPosition = OpenXValue * targetValue; }
    float TargetXPosition() const { return targetXPosition; }

    void OnFrame() override;

    ENGINE_FIELDS(SlidingDoorMover, DoorSpeed, OpenXValue)

protected:
    float targetXPosition = 0.0f;
    float smoothedPosition = 0.0f;
};

}  // namespace Voq
