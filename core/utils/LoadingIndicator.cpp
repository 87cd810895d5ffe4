/*
 * Adds up elapsed time as steps and shows only whole ones.
 */
#include "core/utils/LoadingIndicator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void LoadingIndicator::OnStarted() { _rectComponent = GetTransform(); }

void LoadingIndicator::OnFrame() {
    currentvalue += engine::Time::DeltaTime() * speed;
    if (!_rectComponent) return;
    // Truncation holds the angle between steps: 2.5 counts as 2, giving -144 degrees.
    _rectComponent->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -72.0f * std::trunc(currentvalue)));
}
