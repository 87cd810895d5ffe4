/*
 * Paints a capsule between two points, with a point hit handled as a capsule of zero length. The
 * stroke is built once per hit from the current settings and applied to each surface found near
 * the segment.
 */
#include "engine/paint/PaintSphere.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/paint/detail/BrushTargets.h"
#include "engine/paint/detail/PaintOps.h"
#include "engine/paint/PaintableModel.h"

namespace engine {

void PaintSphere::SetTargetModel(PaintableModel* model) {
    _target = Ref<PaintableModel>(model);
    // Remembers that a target was set, because the reference alone reads as null both when none
    // was chosen and when the chosen model is gone.
    _hasTarget = model != nullptr;
}

void PaintSphere::HandleHitPoint(bool preview, int priority, float pressure, int seed, Vector3 position,
                                 Quaternion rotation) {
    HandleHitLine(preview, priority, pressure, seed, position, position, rotation, false);
}

void PaintSphere::HandleHitLine(bool preview, int /*priority*/, float pressure, int /*seed*/, Vector3 position,
                                Vector3 endPosition, Quaternion /*rotation*/, bool /*clip*/) {
    // Cleared before the early return, so a hit that paints nothing does not report the previous
    // hit's count.
    _lastChanged = 0;
    const PaintableModel* only = _target.Get();
    if (_hasTarget && !only) return;  // the target was destroyed: paint nothing rather than everything
    detail::SphereStroke stroke;
    stroke.from = position;
    stroke.to = endPosition;
    stroke.radius = _radius;
    // Pressure scales opacity and is clamped first: opacity 0.5 at pressure 0.5 gives 0.25, and a
    // pressure of 2 counts as 1.
    stroke.tint = {_color, _opacity * std::clamp(pressure, 0.0f, 1.0f), _hardness, _mask, _blendMode};
    _lastChanged = detail::PaintNearby(preview, _group, only, position, endPosition, _radius,
                                       [&](const detail::PaintSurface& s) { return detail::ApplySphere(s, stroke); });
}

}  // namespace engine
