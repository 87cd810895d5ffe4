/*
 * Counts a timer down in frame time and, when it drops below zero, adds forward velocity to the
 * registered stems that touch the sphere.
 */
#include "dreads/tools/DreadBlowEffector.h"

#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game {

void DreadBlowEffector::OnEnabled() {
    _dreadRegistry = DreadRegistry::RequireInstance();
    _timeTillNextPaint = 0.0f;
}

void DreadBlowEffector::OnDisabled() { _dreadRegistry.Reset(); }

void DreadBlowEffector::OnFrame() {
    _timeTillNextPaint -= engine::Time::DeltaTime();
    if (_timeTillNextPaint >= 0.0f || !_dreadRegistry) return;
    // The timer restarts from the full interval and drops the overshoot: 0.1 with 0.04 s frames
    // pushes at every third frame.
    _timeTillNextPaint = timeInterval;
    const engine::Vector3 centre = GetTransform()->Position(), forward = GetTransform()->Forward();
    for (DreadStem* stem : _dreadRegistry->Stems())
        if (stem->CheckSphereCollision(centre, radius)) stem->ApplyForceVelocity(forward, force);
}

}  // namespace Game
