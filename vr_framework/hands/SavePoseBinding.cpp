/*
 * Polls SaveInput each frame and, when it fires, asks the HandPoser found at start for a new pose.
 */
#include "vr_framework/hands/SavePoseBinding.h"

#include "engine/io/Log.h"

namespace Voq {

void SavePoseBinding::OnFrame() {
    if (!SaveInput || !SaveInput->WasPerformedThisFrame()) return;
    if (HandPoser* poser = handPoser.Get()) poser->CreateUniquePose(SaveNamePrefix);
    engine::Log::Info("Created Hand Pose with prefix " + SaveNamePrefix);
}

}  // namespace Voq
