/*
 * Clamps the local position each frame on the axes that are switched on, and does not write the
 * transform when none is.
 */
#include "vr_framework/ui/ConstrainLocalPosition.h"

#include "engine/core/Transform.h"

namespace Voq {

namespace {
// Both bounds are inclusive, so a value equal to one is returned unchanged.
float Constrain(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
}  // namespace

void ConstrainLocalPosition::OnFrame() {
    if (!ConstrainLocalX && !ConstrainLocalY && !ConstrainLocalZ) return;
    engine::Vector3 p = GetTransform()->LocalPosition();
    if (ConstrainLocalX) p.x = Constrain(p.x, LocalXMin, LocalXMax);
    if (ConstrainLocalY) p.y = Constrain(p.y, LocalYMin, LocalYMax);
    if (ConstrainLocalZ) p.z = Constrain(p.z, LocalZMin, LocalZMax);
    GetTransform()->SetLocalPosition(p);
}

}  // namespace Voq
