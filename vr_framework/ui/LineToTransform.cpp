/*
 * Gives a line renderer two points in this object's own space: its origin and the target's
 * position. The renderer lookup is repeated each late frame until it succeeds, and nothing is
 * drawn without a target.
 */
#include "vr_framework/ui/LineToTransform.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace Voq {

void LineToTransform::OnLateFrame() {
    if (!line) {
        line = GetComponent<engine::LineRenderer>();
        if (engine::LineRenderer* l = line.Get()) l->SetUseWorldSpace(false);
    }
    engine::LineRenderer* l = line.Get();
    engine::Transform* to = ConnectTo.Get();
    if (!l || !to) return;
    l->SetPositions({engine::Vector3::Zero(), GetTransform()->InverseTransformPoint(to->Position())});
}

}  // namespace Voq
