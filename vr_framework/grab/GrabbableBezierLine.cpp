/*
 * Redraws, each late frame, a quadratic curve from the object to the hand that a remote grab is
 * flying it to, and hides the line whenever no such flight is under way. The flight state is read
 * from the Grabbable cached by the base class. A separate component converts child grab points
 * from one hand-model offset to another.
 */
#include "vr_framework/grab/GrabbableBezierLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Voq {

using engine::Vector3;

void GrabbableBezierLine::OnStarted() {
    if (!LineToDraw) LineToDraw = GetComponent<engine::LineRenderer>();
}

void GrabbableBezierLine::OnLateFrame() {
    engine::LineRenderer* line = LineToDraw.Get();
    Grabbable* g = grab.Get();
    if (!line) return;
    Grabber* to = g ? g->FlyingToGrabber() : nullptr;
    // A line left enabled would keep showing the points of the last flight.
    if (!g || !g->RemoteGrabbing() || !to) {
        if (line->Enabled()) line->SetEnabled(false);
        return;
    }
    line->SetEnabled(true);
    // A negative SegmentCount becomes zero points, which also skips the loop and its division by
    // count.
    const int count = std::max(SegmentCount, 0);
    const Vector3 p0 = GetTransform()->Position();
    const Vector3 p2 = to->GetTransform()->Position();
    Vector3 p1 = Vector3::Lerp(p0, p2, engine::Mathf::Clamp01(LerpAmount));
    p1.y += HeightAdjustment;
    line->SetUseWorldSpace(true);
    line->SetPositionCount(count);
    for (int i = 0; i < count; ++i) {
        // t runs from 0 to (count - 1) / count, so 100 points end at 0.99, just before the hand.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float u = 1.0f - t;
        line->SetPosition(i, p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t));
    }
}

void PexaGrabpointUpdater::ApplyGrabPointUpdate() {
    using engine::Quaternion;
    for (GrabPoint* p : GetComponentsInChildren<GrabPoint>(true)) {
        engine::Transform* t = p->GetTransform();
        // A point valid for both hands gets the right-hand offsets only.
        if (p->RightHandIsValid) {
            // The default offsets shift a point by (-0.018, 0.051, 0.041). The change is relative
            // to the current pose, so a second call would shift it again.
            t->SetLocalPosition(t->LocalPosition() + PriorModelOffsetRightPosition - NewModelOffsetRightPosition);
            t->SetLocalRotation(t->LocalRotation() * Quaternion::Euler(PriorModelOffsetRightRotation) *
                                Quaternion::Inverse(Quaternion::Euler(NewModelOffsetRightRotation)));
        } else if (p->LeftHandIsValid) {
            t->SetLocalPosition(t->LocalPosition() + PriorModelOffsetLeftPosition - NewModelOffsetLeftPosition);
            t->SetLocalRotation(t->LocalRotation() * Quaternion::Euler(PriorModelOffsetLeftRotation) *
                                Quaternion::Inverse(Quaternion::Euler(NewModelOffsetLeftRotation)));
        }
    }
}

}  // namespace Voq
