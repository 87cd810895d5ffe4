/*
 * Covers a share of the remaining distance each frame, 10 percent for 0.02 s at speed 5; the clamp
 * to 1 prevents overshoot on long frames.
 */
#include "vr_framework/ui/SlidingDoorMover.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Voq {

void SlidingDoorMover::OnFrame() {
    smoothedPosition += (targetXPosition - smoothedPosition) *
                        engine::Mathf::Clamp(engine::Time::DeltaTime() * DoorSpeed, 0.0f, 1.0f);
    GetTransform()->SetLocalPosition(engine::Vector3(smoothedPosition, 0, 0));
}

}  // namespace Voq
