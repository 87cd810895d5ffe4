#pragma once

#include "vr_framework/input/TrackedDevice.h"

namespace DevTools {

/// A tracked device for filming: follows the headset or a controller with smoothing, so the footage is steady.
class VideoFootageTrackedDevice final : public Voq::TrackedDevice {
public:
    bool smoothMove = true;
    float smoothMoveSpeed = 0.3f;  ///< per second

    bool SmoothMove() const { return smoothMove; }
    void SetSmoothMove(bool value) { smoothMove = value; }
    float SmoothMoveSpeed() const { return smoothMoveSpeed; }
    void SetSmoothMoveSpeed(float value) { smoothMoveSpeed = value; }
    /// Frame time x smoothMoveSpeed.
    float LerpTime() const;

    void UpdateDevice() override;

    ENGINE_FIELDS(VideoFootageTrackedDevice, smoothMove, smoothMoveSpeed)
};

}  // namespace DevTools
