#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "engine/paint/PaintSphere.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class Transform;
}

namespace Game {

class DreadSphereColorBrush;

/// The hand-held spray can for dread stems: while its trigger is held it dabs its colour brush at an interval and
/// blows each painted stem along the nozzle.
class DreadSprayCanTool : public Voq::GrabbableEvents {
public:
    /// Only its colour is read, as the can's colour.
    engine::Ref<engine::PaintSphere> colorSourcePaint;
    engine::Ref<DreadSphereColorBrush> dreadColorBrush;
    float paintTimeInterval = 0.1f;  ///< seconds between dabs
    float paintForce = 0.25f;        ///< alpha of the brush colour
    engine::Ref<engine::Transform> nozzlePoint;
    float sprayingPhysForce = 4.0f;  ///< push given to each painted stem
    engine::SerializedEvent<> onSprayingStart, onSprayingStop;

    ENGINE_FIELDS(DreadSprayCanTool, colorSourcePaint, dreadColorBrush, paintTimeInterval, paintForce, nozzlePoint,
                  sprayingPhysForce, onSprayingStart, onSprayingStop)

    void OnStarted() override;
    void OnGrab(Voq::Grabber* grabber) override;
    void OnRelease() override;
    void OnTrigger(float triggerValue) override;
    void OnFrame() override;
    void StartSpraying();
    void StopSpraying();
    bool IsSpraying() const { return _isSpraying; }

private:
    bool _wasTriggerPressed = false;
    bool _isSpraying = false;
    float _timeTillNextPaint = -1.0f;
};

}  // namespace Game
