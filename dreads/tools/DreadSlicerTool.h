#pragma once

#include "core/utils/VelocityTracker.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace Game {

class DreadDiskCutter;
class DreadSphereCollider;

/// The hand-held blade: while held, stems bounce off it, and swung fast enough it cuts them through its disk.
class DreadSlicerTool : public Voq::GrabbableEvents {
public:
    float minSliceSpeed = 2.0f;  ///< metres per second
    engine::Ref<DreadDiskCutter> dreadCutter;
    engine::Ref<DreadSphereCollider> dreadCollider;

    ENGINE_FIELDS(DreadSlicerTool, minSliceSpeed, dreadCutter, dreadCollider)

    void OnCreated() override;
    void OnGrab(Voq::Grabber* grabber) override;
    void OnRelease() override;
    void OnFrame() override;
    bool IsHeld() const { return _isHeld; }

private:
    VelocityTracker _velocityTracker;
    bool _isHeld = false;
};

}  // namespace Game
