/*
 * Reads the hinge's local y angle each frame, wraps it to 0..360 and compares it with the previous
 * frame's value to decide whether to raise events. The snapped angle is derived from the same
 * reading and has its own last value, so the snap effects run only when the step changes. The
 * label shows the snapped angle when snapping is on, otherwise the raw one.
 */
#include "vr_framework/ui/HingeHelper.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/VRUtils.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

namespace {
/// Whole number with thousands separators.
std::string Grouped(float value) {
    const long long n = static_cast<long long>(std::nearbyint(value));
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Works from the right so that earlier insertions do not shift later ones: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return n < 0 ? "-" + digits : digits;
}
float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which has to count as 0.
    return a >= 360.0f ? 0.0f : a;
}
}  // namespace

void HingeHelper::OnStarted() { rigid = GetComponent<engine::Rigidbody>(); }

void HingeHelper::OnFrame() {
    const float a = WrapDegrees(GetTransform()->LocalEulerAngles().y);
    // The last value starts at 0, so a hinge resting at 0 raises nothing on its first frame.
    if (a != _lastDegrees) onHingeChange.Invoke(a);
    _lastDegrees = a;
    // A step of 0 degrees cannot snap: the angle stands as it is.
    const float snapped = SnapDegrees > 0.0f ? WrapDegrees(std::nearbyint(a / SnapDegrees) * SnapDegrees) : a;
    // With steps of 5, an angle of 358 rounds to 72 steps, or 360, and wraps to 0, the same snap
    // as an angle of 1.
    if (SnapToDegrees) {
        if (snapped != _lastSnapDegrees) OnSnapChange(snapped);
        _lastSnapDegrees = snapped;
    }
    if (engine::Text* label = LabelToUpdate.Get()) label->SetText(Grouped(SnapToDegrees ? snapped : a));
}

void HingeHelper::OnSnapChange(float snapped) {
    if (engine::Transform* g = SnapGraphics.Get()) {
        engine::Vector3 e = g->LocalEulerAngles();
        e.y = snapped;
        g->SetLocalEulerAngles(e);
    }
    if (SnapSound)
        VRUtils::Instance()->PlaySpatialClipAt(SnapSound, GetTransform()->Position(), 1.0f, 1.0f, RandomizePitch);
    Grabbable* item = grab.Get();
    Grabber* hand = item && item->BeingHeld ? item->GetPrimaryGrabber() : nullptr;
    // No pulse is sent when the hinge moves without a hand holding it.
    if (hand && SnapHaptics > 0.0f)
        if (InputBridge* bridge = input.Get()) bridge->VibrateController(0.5f, SnapHaptics, 0.01f, hand->HandSide);
    onHingeSnapChange.Invoke(snapped);
}

// Stops the hinge where it is let go instead of letting it swing on.
void HingeHelper::OnRelease() {
    if (engine::Rigidbody* body = rigid.Get()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
}

}  // namespace Voq
