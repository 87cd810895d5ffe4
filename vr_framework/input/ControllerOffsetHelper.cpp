/*
 * Polls the input bridge until a controller name appears, looks that name up in a prefix table and
 * adds the matching hand offsets to the object's local pose. The coroutine ends after one
 * application, which matters because the offsets accumulate.
 */
#include "vr_framework/input/ControllerOffsetHelper.h"

#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

using engine::Vector3;

namespace {

// Both hands get the same rotation; only the positions differ.
ControllerOffset Row(std::string name, Vector3 left, Vector3 right, Vector3 rotation) {
    return ControllerOffset{std::move(name), left, right, rotation, rotation};
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Left and right positions mirror each other in x.
const Vector3 kOpenXRLeft(0.002f, -0.02f, 0.04f);
const Vector3 kOpenXRRight(-0.002f, -0.02f, 0.04f);
const Vector3 kOpenXRRotation(60, 0, 0);
const Vector3 kOpenVRLeft(0.0075f, -0.005f, -0.0525f);
const Vector3 kOpenVRRight(-0.0075f, -0.005f, -0.0525f);
const Vector3 kOpenVRRotation(40, 0, 0);

}  // namespace

void ControllerOffsetHelper::OnStarted() { StartCoroutine(WaitForController()); }

engine::Routine ControllerOffsetHelper::WaitForController() {
    while (true) {
        // A name read below is acted on only after the end-of-frame wait. A name that is already
        // set is used at once.
        if (!thisControllerModel.empty()) {
            OnControllerFound();
            co_return;
        }
        thisControllerModel = InputBridge::Instance()->GetControllerName();
        co_await engine::Wait::EndOfFrame();
    }
}

void ControllerOffsetHelper::OnControllerFound() {
    DefineControllerOffsets();
    thisOffset = GetControllerOffset(thisControllerModel);
    // An unknown model leaves the local pose as it was.
    if (!thisOffset) return;
    if (ControllerHand == Voq::ControllerHand::Right) {
        OffsetPosition = thisOffset->RightControllerPositionOffset;
        OffsetRotation = thisOffset->RightControlleRotationOffset;
    } else if (ControllerHand == Voq::ControllerHand::Left) {
        OffsetPosition = thisOffset->LeftControllerPositionOffset;
        OffsetRotation = thisOffset->LeftControllerRotationOffset;
    } else {
        return;
    }
    // Added to the current pose and not assigned, so a second call would shift the object again.
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(t->LocalPosition() + OffsetPosition);
    t->SetLocalEulerAngles(t->LocalEulerAngles() + OffsetRotation);
}

std::optional<ControllerOffset> ControllerOffsetHelper::GetControllerOffset(const std::string& controllerName) {
    for (const ControllerOffset& row : ControllerOffsets) {
        // The first match wins, so a longer name must stand before its own prefix.
        if (thisControllerModel.starts_with(row.ControllerName)) return row;
    }
    if (EndsWith(controllerName, "OpenXR")) return GetOpenXROffset();
    return std::nullopt;
}

void ControllerOffsetHelper::DefineControllerOffsets() {
    // "Oculus Touch Controller OpenXR" has to precede "Oculus Touch Controller", whose zero
    // offsets would otherwise be chosen for it.
    ControllerOffsets = {
            Row("Oculus Touch Controller OpenXR", kOpenXRLeft, kOpenXRRight, kOpenXRRotation),
            Row("Index Controller OpenXR", kOpenXRLeft, kOpenXRRight, kOpenXRRotation),
            Row("Oculus Touch Controller", Vector3::Zero(), Vector3::Zero(), Vector3::Zero()),
            Row("OpenVR Controller(Oculus Quest", kOpenVRLeft, kOpenVRRight, kOpenVRRotation),
            Row("OpenVR Controller", kOpenVRLeft, kOpenVRRight, kOpenVRRotation),
    };
}

ControllerOffset ControllerOffsetHelper::GetOpenXROffset() {
    return Row("Controller OpenXR", kOpenXRLeft, kOpenXRRight, kOpenXRRotation);
}

}  // namespace Voq
