/*
 * Turns a hit into a decal stroke and applies it to the surfaces of the brush's group near the hit
 * point. A line hit is reduced to a point hit at its end, so both kinds share one path.
 */
#include "engine/paint/PaintDecal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/paint/detail/BrushTargets.h"
#include "engine/paint/detail/PaintOps.h"
#include "engine/render/Texture.h"

namespace engine {

void PaintDecal::HandleHitPoint(bool preview, int /*priority*/, float pressure, int /*seed*/, Vector3 position,
                                Quaternion rotation) {
    detail::DecalStroke stroke;
    stroke.position = position;
    stroke.rotation = rotation;
    stroke.radius = _radius;
    stroke.scale = _scale;
    stroke.angle = _angle;
    // A destroyed texture counts as none, so the decal falls back to plain colour or a full
    // square.
    stroke.texture = IsNullOrDestroyed(_texture) ? nullptr : _texture.get();
    stroke.shape = IsNullOrDestroyed(_shape) ? nullptr : _shape.get();
    stroke.tint = {_color, _opacity * std::clamp(pressure, 0.0f, 1.0f), _hardness, _mask, _blendMode};
    // The search must reach the corners of the decal's box, and the square root of 3 (1.7321) is a
    // cube's half diagonal over its half side. Radius 0.1 with scale (2, 1, 1) gives about 0.346;
    // absolute values keep a mirroring -1 from shrinking it.
    const float reach = _radius * std::max({std::fabs(_scale.x), std::fabs(_scale.y), std::fabs(_scale.z)}) * 1.7321f;
    _lastChanged = detail::PaintNearby(preview, _group, nullptr, position, position, reach,
                                       [&](const detail::PaintSurface& s) { return detail::ApplyDecal(s, stroke); });
}

void PaintDecal::HandleHitLine(bool preview, int priority, float pressure, int seed, Vector3 /*position*/,
                               Vector3 endPosition, Quaternion rotation, bool /*clip*/) {
    HandleHitPoint(preview, priority, pressure, seed, endPosition, rotation);
}

}  // namespace engine
