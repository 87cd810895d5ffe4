/*
 * Ties the blade's collider and cutter to the grab: both work only between grab and release, and
 * the cut also needs a fast enough swing.
 */
#include "dreads/tools/DreadSlicerTool.h"

#include "dreads/tools/DreadDiskCutter.h"
#include "dreads/tools/DreadSphereCollider.h"

namespace Game {

void DreadSlicerTool::OnCreated() {
    GrabbableEvents::OnCreated();
    _velocityTracker.target = GetTransform();
    _velocityTracker.Init();
    if (auto* collider = dreadCollider.Get()) collider->SetEnabled(false);
}

void DreadSlicerTool::OnGrab(Voq::Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    _isHeld = true;
    if (auto* collider = dreadCollider.Get()) collider->SetEnabled(true);
}

void DreadSlicerTool::OnRelease() {
    GrabbableEvents::OnRelease();
    _isHeld = false;
    // Drops the samples of this swing so they do not count towards the speed after the next grab.
    _velocityTracker.Reset();
    if (auto* collider = dreadCollider.Get()) collider->SetEnabled(false);
}

void DreadSlicerTool::OnFrame() {
    if (!_isHeld) return;
    _velocityTracker.TrackPosition();
    // There is no pause between cuts: each held frame at or above the threshold cuts again.
    if (_velocityTracker.EvalVelocity().Magnitude() >= minSliceSpeed)
        if (auto* cutter = dreadCutter.Get()) cutter->CutDreads();
}

}  // namespace Game
