/*
 * Switches the recording's input actions on and off together and reads them per device. The three
 * getters each pass their left and right action to Read, which picks one by device. The config
 * answers in the same way whether a device is recorded.
 */
#include "dev_tools/debug/XrInputRecordActions.h"

#include <stdexcept>

namespace DevTools {

void XrInputRecordActions::SetEnabled(engine::InputAction* action, bool enabled) {
    // SetAllEnabled passes unset actions as null, so a partly filled set can still be switched.
    if (!action) return;
    if (enabled)
        action->Enable();
    else
        action->Disable();
}

void XrInputRecordActions::SetAllEnabled(bool enabled) {
    for (const auto* action : {&LeftGripAction, &LeftTriggerAction, &LeftThumbNearAction, &RightGripAction,
                               &RightTriggerAction, &RightThumbNearAction})
        SetEnabled(action->get(), enabled);
}

// An unset action reads 0, like an untouched control, while the headset's -1 lies outside the 0 to
// 1 of a grip or trigger.
float XrInputRecordActions::Read(Voq::TrackableDevice d, const std::shared_ptr<engine::InputAction>& left,
                                 const std::shared_ptr<engine::InputAction>& right) const {
    switch (d) {
        case Voq::TrackableDevice::HMD:
            return -1.0f;
        case Voq::TrackableDevice::LeftController:
            return left ? left->ReadValue<float>() : 0.0f;
        case Voq::TrackableDevice::RightController:
            return right ? right->ReadValue<float>() : 0.0f;
    }
    // Reached only by a value that no case names, such as an integer cast to the enumeration.
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'd')");
}

float XrInputRecordActions::GetGripValue(Voq::TrackableDevice d) const {
    return Read(d, LeftGripAction, RightGripAction);
}
float XrInputRecordActions::GetTriggerValue(Voq::TrackableDevice d) const {
    return Read(d, LeftTriggerAction, RightTriggerAction);
}
float XrInputRecordActions::GetThumbNearValue(Voq::TrackableDevice d) const {
    return Read(d, LeftThumbNearAction, RightThumbNearAction);
}

bool XrInputRecorderConfig::IsTrackDevice(Voq::TrackableDevice device) const {
    switch (device) {
        case Voq::TrackableDevice::HMD:
            return TrackHeadset;
        case Voq::TrackableDevice::LeftController:
            return TrackLeftHand;
        case Voq::TrackableDevice::RightController:
            return TrackRightHand;
    }
    // As in Read, an unnamed value throws rather than counting as a device that is not recorded.
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'device')");
}

}  // namespace DevTools
