/*
 * Copies local joint positions and rotations from one hand poser to the poser on this object,
 * finger by finger. It runs in the late frame step so that it reads poses already updated in that
 * frame.
 */
#include "customer_work/rig/HandMimicBehavior.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "vr_framework/hands/HandPoser.h"

namespace Game {

void HandMimicBehavior::OnCreated() { _thisHandPoser = GetComponent<Voq::HandPoser>(); }

void HandMimicBehavior::OnLateFrame() {
    const Voq::HandPoser* from = parentHandPoser.Get();
    Voq::HandPoser* to = _thisHandPoser.Get();
    if (!from || !to) return;
    auto copy = [](const Voq::HandPoser::JointList& source, const Voq::HandPoser::JointList& target) {
        // Joints are paired by index, so both lists need the same order; with 5 and 4 joints the
        // fifth is left alone, and a pair with a missing joint is skipped.
        const std::size_t n = std::min(source.size(), target.size());
        for (std::size_t i = 0; i < n; ++i) {
            const engine::Transform* s = source[i].Get();
            engine::Transform* t = target[i].Get();
            if (s && t) t->SetLocalPositionAndRotation(s->LocalPosition(), s->LocalRotation());
        }
    };
    copy(from->ThumbJoints, to->ThumbJoints);
    copy(from->IndexJoints, to->IndexJoints);
    copy(from->MiddleJoints, to->MiddleJoints);
    copy(from->RingJoints, to->RingJoints);
    copy(from->PinkyJoints, to->PinkyJoints);
    copy(from->OtherJoints, to->OtherJoints);
}

}  // namespace Game
