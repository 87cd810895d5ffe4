/*
 * Each frame eases the handle's world rotation toward a target, then rewrites its local angles so
 * that only a clamped y survives.
 */
#include "vr_framework/ui/HandleGFXHelper.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "vr_framework/grab/Grabber.h"

namespace Voq {

using engine::Quaternion;
using engine::Vector3;

// These x and z angles are restored every frame, so the turn never tilts the handle.
void HandleGFXHelper::OnStarted() { initialRot = GetTransform()->LocalEulerAngles(); }

void HandleGFXHelper::OnFrame() {
    engine::Transform* t = GetTransform();
    Grabbable* grab = HandleGrabbable.Get();
    Grabber* hand = grab && grab->BeingHeld ? grab->GetPrimaryGrabber() : nullptr;
    // Without a holding hand or a LookAt the turn is skipped, but the clamp below still runs.
    engine::Transform* target = hand ? hand->GetTransform() : LookAt.Get();
    const float speed = hand ? kHeldSpeed : Speed;
    if (target) {
        const Vector3 direction = target->Position() - t->Position();
        // A target at the handle's own position gives no direction to look along.
        if (direction.Magnitude() > 1e-5f)
            t->SetRotation(Quaternion::Slerp(t->Rotation(), Quaternion::LookRotation(direction),
                                             engine::Time::DeltaTime() * speed));
    }
    const float y = std::clamp(t->LocalEulerAngles().y, LocalYMin, LocalYMax);
    t->SetLocalEulerAngles(Vector3(initialRot.x, y, initialRot.z));
}

}  // namespace Voq
