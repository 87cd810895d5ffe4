/*
 * Applies sphere and decal strokes to the texels of one surface. Both entry points reject unusable
 * input, turn the stroke into an object-space query box, and walk the candidate texels from the
 * index or the raster. Each candidate gets an exact test and a strength, and those that pass go to
 * a Committer, which blends them and tracks the painted rectangle. Finish has to come last,
 * because it writes the blur results held back until then and reports the rectangle and the count.
 */
#include "engine/paint/detail/PaintOps.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <vector>

#include "engine/core/ScratchVector.h"
#include "engine/paint/detail/TexelIndex.h"
#include "engine/paint/detail/TexelRaster.h"
#include "engine/render/Texture.h"
#include "engine/render/PixelBuffer.h"

namespace engine::detail {

namespace {

struct Touch {
    int index;
    // Opacity times falloff (and shape coverage for decals), capped at 1; the surface mask is
    // applied later, in Combine.
    float strength;
    Color color;  // the brush colour at this texel (decals vary it)
};

// Mean of the 3x3 block around the texel. Neighbours beyond the border are read through
// GetClamped, so nine samples are summed even in a corner and the divisor stays right.
Color BlurAt(const PixelBuffer& p, int index) {
    const int w = p.Width(), x = index % w, y = index / w;
    Color sum(0, 0, 0, 0);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) sum += p.GetClamped(x + dx, y + dy);
    return sum * (1.0f / 9.0f);
}

// Gives the blended colour before the channel mask. AlphaBlend also weighs by the brush's alpha:
// dst 0.2, c 1.0, alpha 0.5 and s 0.5 give a factor of 0.25 and a result of 0.4. Additive and
// Subtractive do not clamp here.
Color Target(const Color& dst, const Color& c, BlendMode mode, float s, const Color& other) {
    auto lerp = [](const Color& a, const Color& b, float t) { return a + (b - a) * t; };
    switch (mode) {
        case BlendMode::AlphaBlend:
            return lerp(dst, c, s * c.a);
        case BlendMode::Additive:
            return dst + c * s;
        case BlendMode::Subtractive:
            return dst - c * s;
        case BlendMode::Replace:
            return lerp(dst, c, s);
        case BlendMode::Multiply:
            return lerp(dst, dst * c, s);
        case BlendMode::Minimum:
            return lerp(dst,
                        Color(std::min(dst.r, c.r), std::min(dst.g, c.g), std::min(dst.b, c.b), std::min(dst.a, c.a)),
                        s);
        case BlendMode::Maximum:
            return lerp(dst,
                        Color(std::max(dst.r, c.r), std::max(dst.g, c.g), std::max(dst.b, c.b), std::max(dst.a, c.a)),
                        s);
        case BlendMode::Blur:
        case BlendMode::ReplaceOriginal:
            return lerp(dst, other, s);
    }
    return dst;
}

// The mask's red channel at the place of a texel of the painted pixels (the mask may have another size).
float MaskAt(const PixelBuffer& mask, const PixelBuffer& p, int index) {
    const int w = p.Width(), x = index % w, y = index / w;
    if (mask.Width() == w && mask.Height() == p.Height()) return mask.Get(index).r;
    // Scales by integer division without interpolation: x=300 of width 1024 reads column 75 of a
    // mask 256 wide. The product is taken in long long so that large sizes cannot overflow int.
    const int mx = static_cast<int>((static_cast<long long>(x) * mask.Width()) / w);
    const int my = static_cast<int>((static_cast<long long>(y) * mask.Height()) / p.Height());
    return mask.GetClamped(mx, my).r;
}

Color Combine(const PaintSurface& surface, const Touch& t, const BrushTint& tint) {
    const PixelBuffer& p = *surface.pixels;
    // A mask with no pixels counts as no mask.
    const float strength =
            surface.mask && surface.mask->PixelCount() ? t.strength * MaskAt(*surface.mask, p, t.index) : t.strength;
    const Color dst = p.Get(t.index);
    Color other = dst;
    if (tint.blendMode == BlendMode::Blur)
        other = BlurAt(p, t.index);
    else if (tint.blendMode == BlendMode::ReplaceOriginal)
        other = surface.original->Get(t.index);
    const Color target = Target(dst, t.color, tint.blendMode, strength, other);
    const Vector4& m = tint.channelMask;
    // Scales the change per channel, so a mask of (1,0,0,0) alters red and leaves green, blue and
    // alpha as they were.
    return dst + (target - dst) * Color(m.x, m.y, m.z, m.w);
}

// Blur reads the neighbourhood as it was before this stroke, so it needs every result before the first write;
// the other modes read only their own texel and write at once.
class Committer {
public:
    Committer(const PaintSurface& surface, const BrushTint& tint) : _surface(surface), _tint(tint) {
        // ReplaceOriginal reads the original at the painted texel's index, so it needs an original
        // with the same pixel count. Callers must check Usable before adding texels.
        _usable = tint.blendMode != BlendMode::ReplaceOriginal ||
                  (surface.original && surface.original->PixelCount() == surface.pixels->PixelCount());
    }
    bool Usable() const { return _usable; }
    // Counts and grows the rectangle before blending, so a texel whose mask value is zero is still
    // included in both.
    void Add(const Touch& t) {
        ++_count;
        if (_surface.touched != nullptr) Grow(t.index);
        if (_tint.blendMode == BlendMode::Blur)
            _pending->push_back({t, Combine(_surface, t, _tint)});
        else
            _surface.pixels->Set(t.index, Combine(_surface, t, _tint));
    }
    int Finish() {
        for (const auto& [t, c] : *_pending) _surface.pixels->Set(t.index, c);
        // With nothing added, the bounds still hold their start values, and the subtraction below
        // would overflow.
        if (_surface.touched != nullptr && _count > 0) {
            RectInt& r = *_surface.touched;
            // The maxima are inclusive, hence the +1: columns 3 to 5 give a width of 3.
            const RectInt mine(_x0, _y0, _x1 - _x0 + 1, _y1 - _y0 + 1);
            if (r.width <= 0 || r.height <= 0) {
                r = mine;
            } else {
                // Merges with a rectangle the caller already holds: (2,2,3,3) and (4,0,2,2) become
                // (2,0,4,5).
                const int x0 = std::min(r.x, mine.x), y0 = std::min(r.y, mine.y);
                const int x1 = std::max(r.x + r.width, mine.x + mine.width);
                const int y1 = std::max(r.y + r.height, mine.y + mine.height);
                r = RectInt(x0, y0, x1 - x0, y1 - y0);
            }
        }
        return _count;
    }

private:
    // Held by reference, so the surface and the tint must outlive the Committer.
    const PaintSurface& _surface;
    const BrushTint& _tint;
    void Grow(int index) {
        const int w = _surface.pixels->Width();
        const int x = index % w, y = index / w;
        _x0 = std::min(_x0, x), _x1 = std::max(_x1, x);
        _y0 = std::min(_y0, y), _y1 = std::max(_y1, y);
    }

    bool _usable = true;
    int _count = 0;
    // Starts inverted, so the first Grow sets both minimum and maximum.
    int _x0 = std::numeric_limits<int>::max(), _y0 = std::numeric_limits<int>::max();
    int _x1 = std::numeric_limits<int>::min(), _y1 = std::numeric_limits<int>::min();
    ScratchVector<std::pair<Touch, Color>> _pending;  // kept between strokes: a blur touches thousands
};

float MinAxisScale(const Matrix4x4& m) {
    const Vector3 s = m.LossyScale();
    // The floor keeps QueryBox from dividing by zero when an axis is scaled flat.
    return std::max(std::min({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}), 1e-12f);
}

// Object-space box that holds every surface point within worldRadius of the world segment a..b.
void QueryBox(const PaintSurface& s, const Vector3& a, const Vector3& b, float worldRadius, Vector3& lo, Vector3& hi) {
    const Vector3 la = s.worldToLocal.MultiplyPoint3x4(a), lb = s.worldToLocal.MultiplyPoint3x4(b);
    // Dividing by the smallest scale gives the largest object-space radius: scale (0.5,1,2) with
    // radius 1 gives 2. The box may be too big on the other axes, but it misses nothing, and the
    // callers test each texel exactly.
    const float r = worldRadius / MinAxisScale(s.localToWorld);
    const Vector3 e(r, r, r);
    lo = Vector3::Min(la, lb) - e;
    hi = Vector3::Max(la, lb) + e;
}

// Visits the surface's texels that may lie in the object-space box, from the index or else the raster; a
// texel's result does not depend on the order of the visits.
template <typename Visit>
void ForEachTexelInBox(const PaintSurface& s, const Vector3& lo, const Vector3& hi, Visit&& visit) {
    // The raster is used without a null check, so callers must make sure that at least one of the
    // two is set.
    if (s.index)
        s.index->ForEachInBox(lo, hi, visit);
    else
        s.raster->ForEachInBox(lo, hi, visit);
}

}  // namespace

// Maps a distance, 0 at the centre and 1 at the edge, to a strength from 1 down to 0. Higher
// hardness holds the strength further out: at d=0.75, hardness 1 gives 0.25 and hardness 2 gives
// 0.5.
float Falloff(float d, float hardness) {
    if (d >= 1.0f) return 0.0f;
    // Zero hardness marks only the exact centre, and returning here avoids the division by
    // hardness below.
    if (hardness <= 0.0f) return d <= 0.0f ? 1.0f : 0.0f;
    const float x = 1.0f - std::max(d, 0.0f);
    if (hardness == 1.0f) return x;  // the default brush: skip pow
    return std::pow(x, 1.0f / hardness);
}

int ApplySphere(const PaintSurface& surface, const SphereStroke& stroke) {
    // Written as !(x > 0) so that a NaN radius or opacity is rejected too.
    if (!surface.pixels || (!surface.index && !surface.raster) || !(stroke.radius > 0.0f) ||
        !(stroke.tint.opacity > 0.0f))
        return 0;
    Vector3 lo, hi;
    QueryBox(surface, stroke.from, stroke.to, stroke.radius, lo, hi);
    Committer out(surface, stroke.tint);
    if (!out.Usable()) return 0;
    const Vector3 scale = surface.localToWorld.LossyScale();
    // The tolerance is relative to scale.x, and the zero check keeps the division for k finite.
    const bool uniform = std::fabs(scale.x - scale.y) <= 1e-6f * std::fabs(scale.x) &&
                         std::fabs(scale.x - scale.z) <= 1e-6f * std::fabs(scale.x) && scale.x != 0.0f;
    // With a uniform scale distances keep their ratio, so the test runs in object space without transforming
    // each texel; otherwise every candidate goes to world space.
    const Matrix4x4 identity = Matrix4x4::Identity();
    const Matrix4x4& m = uniform ? identity : surface.localToWorld;
    // Converts world lengths to object lengths: a scale of 2 turns radius 3 into 1.5.
    const float k = uniform ? 1.0f / std::fabs(scale.x) : 1.0f;
    const Vector3 from = uniform ? surface.worldToLocal.MultiplyPoint3x4(stroke.from) : stroke.from;
    const Vector3 to = uniform ? surface.worldToLocal.MultiplyPoint3x4(stroke.to) : stroke.to;
    const float radius = stroke.radius * k;
    const Vector3 seg = to - from;
    const float segSq = seg.SqrMagnitude();
    const float r2 = radius * radius, invR = 1.0f / radius;
    ForEachTexelInBox(surface, lo, hi, [&](const SurfaceTexel& t) {
        const Vector3 p = uniform ? t.position : m.MultiplyPoint3x4(t.position);
        Vector3 closest = from;
        // Clamping to 0..1 picks the nearest point on the segment, which makes the stroke a
        // capsule. When from equals to, segSq is 0 and closest stays at from, so nothing is
        // divided by zero.
        if (segSq > 0.0f) closest = from + seg * std::clamp(Vector3::Dot(p - from, seg) / segSq, 0.0f, 1.0f);
        const float d2 = (p - closest).SqrMagnitude();
        // Comparing squares spares the square root for candidates outside the radius.
        if (d2 >= r2) return;
        const float s = stroke.tint.opacity * Falloff(std::sqrt(d2) * invR, stroke.tint.hardness);
        if (s > 0.0f) out.Add({t.index, std::min(s, 1.0f), stroke.tint.color});
    });
    return out.Finish();
}

int ApplyDecal(const PaintSurface& surface, const DecalStroke& stroke) {
    if (!surface.pixels || (!surface.index && !surface.raster) || !(stroke.radius > 0.0f) ||
        !(stroke.tint.opacity > 0.0f))
        return 0;
    const float sx = stroke.radius * stroke.scale.x, sy = stroke.radius * stroke.scale.y;
    // Depth loses its sign and gets a floor because it is a divisor below; x and y keep their
    // signs, and a zero there ends the stroke.
    const float sz = stroke.radius * std::max(std::fabs(stroke.scale.z), 1e-6f);
    if (sx == 0.0f || sy == 0.0f) return 0;
    // The angle is on the right of the product, so it spins the decal about its own forward axis
    // before the rotation orients it.
    const Quaternion q = stroke.rotation * Quaternion::AngleAxis(stroke.angle, Vector3::Forward());
    const Vector3 right = q * Vector3::Right(), up = q * Vector3::Up(), forward = q * Vector3::Forward();
    // Distance from the centre to a corner of the decal's box, so the query holds it at any
    // rotation: half sizes 3, 4 and 12 give 13.
    const float reach = std::sqrt(sx * sx + sy * sy + sz * sz);
    Vector3 lo, hi;
    QueryBox(surface, stroke.position, stroke.position, reach, lo, hi);
    const Matrix4x4& m = surface.localToWorld;
    Committer out(surface, stroke.tint);
    if (!out.Usable()) return 0;
    ForEachTexelInBox(surface, lo, hi, [&](const SurfaceTexel& t) {
        const Vector3 d = m.MultiplyPoint3x4(t.position) - stroke.position;
        // A negative x scale flips the decal's horizontal axis, so the print comes out mirrored.
        const float x = Vector3::Dot(d, right) / sx, y = Vector3::Dot(d, up) / sy, z = Vector3::Dot(d, forward) / sz;
        if (std::fabs(x) > 1.0f || std::fabs(y) > 1.0f || std::fabs(z) >= 1.0f) return;
        // Moves -1..1 to the 0..1 texture range, so x=-0.5 samples u=0.25.
        const float u = x * 0.5f + 0.5f, v = y * 0.5f + 0.5f;
        // Without a texture the white default leaves the tint colour unchanged; without a shape,
        // coverage is full.
        const Color texColor = stroke.texture ? stroke.texture->Sample(u, v) : Color(1, 1, 1, 1);
        const float coverage = stroke.shape ? stroke.shape->Sample(u, v).a : 1.0f;
        // Hardness fades the decal only along its depth; across its face, the shape's alpha sets
        // the strength.
        const float s = stroke.tint.opacity * coverage * Falloff(std::fabs(z), stroke.tint.hardness);
        if (s > 0.0f) out.Add({t.index, std::min(s, 1.0f), texColor * stroke.tint.color});
    });
    return out.Finish();
}

}  // namespace engine::detail
