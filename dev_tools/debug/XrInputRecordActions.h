#pragma once

#include <memory>

#include "engine/input/InputAction.h"
#include "vr_framework/input/TrackedDevice.h"

namespace DevTools {

/// The input actions a recording reads per hand: grip, trigger and thumb-near.
struct XrInputRecordActions {
    std::shared_ptr<engine::InputAction> LeftGripAction;
    std::shared_ptr<engine::InputAction> LeftTriggerAction;
    std::shared_ptr<engine::InputAction> LeftThumbNearAction;
    std::shared_ptr<engine::InputAction> RightGripAction;
    std::shared_ptr<engine::InputAction> RightTriggerAction;
    std::shared_ptr<engine::InputAction> RightThumbNearAction;

    /// Enables all six, left grip first, right thumb-near last.
    void Enable() { SetAllEnabled(true); }
    void Disable() { SetAllEnabled(false); }
    void SetAllEnabled(bool enabled);
    /// Enables or disables one action (nothing for none).
    static void SetEnabled(engine::InputAction* action, bool enabled);

    /// The hand's current value; -1 for the headset; std::out_of_range naming "d" for another value.
    float GetGripValue(Voq::TrackableDevice d) const;
    float GetTriggerValue(Voq::TrackableDevice d) const;
    float GetThumbNearValue(Voq::TrackableDevice d) const;

private:
    float Read(Voq::TrackableDevice d, const std::shared_ptr<engine::InputAction>& left,
               const std::shared_ptr<engine::InputAction>& right) const;
};

/// Which tracked devices a recording takes and at what replay step.
struct XrInputRecorderConfig {
    bool TrackHeadset = true;
    bool TrackLeftHand = true;
    bool TrackRightHand = true;
    float replayTimeStep = 1.0f / 90.0f;  ///< seconds
    XrInputRecordActions recordInputActions;

    float ReplayTimeStep() const { return replayTimeStep; }
    XrInputRecordActions& RecordInputActions() { return recordInputActions; }
    /// Whether the device is recorded; std::out_of_range naming "device" for another value.
    bool IsTrackDevice(Voq::TrackableDevice device) const;
};

}  // namespace DevTools
