/*
 * Turns trigger values into a spraying state and that state into timed dabs. Crossing the
 * threshold starts or stops spraying, and each frame while spraying counts down to the next dab.
 * Releasing the can also stops it, and the events fire only when the state really changes.
 */
#include "dreads/tools/DreadSprayCanTool.h"

#include "dreads/stem/DreadStem.h"
#include "dreads/tools/DreadSphereColorBrush.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game {

namespace {
constexpr float kTriggerPressThreshold = 0.3f;
}

void DreadSprayCanTool::OnStarted() {
    auto* brush = dreadColorBrush.Get();
    if (!brush) return;
    const engine::Color source = colorSourcePaint ? colorSourcePaint->GetColor() : brush->Color();
    // The source's alpha is dropped for paintForce. This is read once at start, so later changes
    // of the source do not reach the brush.
    brush->SetColor(engine::Color(source.r, source.g, source.b, paintForce));
}

void DreadSprayCanTool::OnGrab(Voq::Grabber* grabber) { GrabbableEvents::OnGrab(grabber); }

void DreadSprayCanTool::OnRelease() {
    GrabbableEvents::OnRelease();
    // Without this, a trigger still pulled at release would block the start on the next grab.
    _wasTriggerPressed = false;
    StopSpraying();
}

void DreadSprayCanTool::OnTrigger(float triggerValue) {
    GrabbableEvents::OnTrigger(triggerValue);
    if (triggerValue > kTriggerPressThreshold && !_wasTriggerPressed) {
        _wasTriggerPressed = true;
        StartSpraying();
    } else if (triggerValue <= kTriggerPressThreshold && _wasTriggerPressed) {
        _wasTriggerPressed = false;
        StopSpraying();
    }
}

void DreadSprayCanTool::StartSpraying() {
    if (_isSpraying) return;
    _isSpraying = true;
    // Zero makes the first frame's subtraction go negative, so the first dab does not wait an
    // interval.
    _timeTillNextPaint = 0.0f;
    onSprayingStart.Invoke();
}

void DreadSprayCanTool::StopSpraying() {
    if (!_isSpraying) return;
    _isSpraying = false;
    _timeTillNextPaint = -1.0f;
    onSprayingStop.Invoke();
}

void DreadSprayCanTool::OnFrame() {
    if (!_isSpraying) return;
    _timeTillNextPaint -= engine::Time::DeltaTime();
    if (_timeTillNextPaint >= 0.0f) return;
    // Restarted rather than added to, so missed dabs are not caught up: at 0.04 s frames, 0.1 runs
    // 0.06, 0.02, -0.02 and dabs every 0.12 s.
    _timeTillNextPaint = paintTimeInterval;
    auto* brush = dreadColorBrush.Get();
    if (!brush) return;
    const engine::Vector3 along = nozzlePoint ? nozzlePoint->Forward() : GetTransform()->Forward();
    brush->PaintDreads([&](DreadStem* stem) { stem->ApplyForceVelocity(along, sprayingPhysForce); });
}

}  // namespace Game
