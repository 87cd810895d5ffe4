#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "vr_framework/input/InputEnums.h"

namespace Voq {

/// One row of the controller offset table: the offsets for controller models whose name starts with ControllerName.
struct ControllerOffset {
    std::string ControllerName;
    engine::Vector3 LeftControllerPositionOffset;   ///< metres
    engine::Vector3 RightControllerPositionOffset;  ///< metres
    engine::Vector3 LeftControllerRotationOffset;   ///< Euler degrees
    engine::Vector3 RightControlleRotationOffset;   ///< Euler degrees

    ENGINE_FIELDS(ControllerOffset, ControllerName, LeftControllerPositionOffset, RightControllerPositionOffset,
                  LeftControllerRotationOffset, RightControlleRotationOffset)
};

/// Shifts and tilts a hand's object once, by the offsets of the controller model in use, at the end of the frame in
/// which the controller's name is first known. The offsets add to the object's local pose and are never undone.
class ControllerOffsetHelper : public engine::MonoBehaviour {
public:
    Voq::ControllerHand ControllerHand = Voq::ControllerHand::Right;
    std::string thisControllerModel;
    /// The chosen row, or none.
    std::optional<ControllerOffset> thisOffset;
    engine::Vector3 OffsetPosition;
    engine::Vector3 OffsetRotation;
    std::vector<ControllerOffset> ControllerOffsets;

    void OnStarted() override;

    // Virtual operations, in slot order.
    /// Builds the table, picks the row of the model and adds the hand's offsets to the local pose.
    virtual void OnControllerFound();
    /// The first row whose name starts thisControllerModel; else, for a name ending in "OpenXR", the generic
    /// OpenXR row; else none.
    virtual std::optional<ControllerOffset> GetControllerOffset(const std::string& controllerName);
    /// Replaces ControllerOffsets with the built-in table.
    virtual void DefineControllerOffsets();
    /// The row for OpenXR controllers no other row names.
    virtual ControllerOffset GetOpenXROffset();

    ENGINE_FIELDS(ControllerOffsetHelper, ControllerHand, ControllerOffsets)

private:
    engine::Routine WaitForController();
};

}  // namespace Voq
