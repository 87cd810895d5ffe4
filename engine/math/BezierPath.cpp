/*
 * Samples a chain of cubic Bezier segments by distance travelled instead of by curve parameter.
 * Flatten turns the segments into chords and records the running length at each sample; the
 * queries then search those lengths and interpolate within one chord. The tables are mutable
 * caches built on first use, so even const queries may write them, and whatever changes a point
 * must set _dirty.
 */
#include "engine/math/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

Vector3 Cubic(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

}  // namespace

BezierPath::BezierPath()
    : _points{Vector3(-1, 0, 0), Vector3(-0.5f, 0, 0), Vector3(0.5f, 0, 0), Vector3(1, 0, 0)} {}

BezierPath::BezierPath(std::vector<Vector3> points) : _points(std::move(points)) {
    // Neighbouring segments share an anchor, so valid counts are 4, 7, 10 and so on.
    if (_points.size() < 4 || (_points.size() - 1) % 3 != 0)
        throw std::invalid_argument("BezierPath needs 3 n + 1 points (anchor, control, control, anchor, ...), got " +
                                    std::to_string(_points.size()));
}

void BezierPath::SetPoint(int i, Vector3 point) {
    // A negative index converts to a huge size_t, so at() throws for it just as for one past the
    // end.
    _points.at(static_cast<std::size_t>(i)) = point;
    _dirty = true;
}

void BezierPath::Flatten() const {
    if (!_dirty) return;
    _dirty = false;
    const int segments = NumSegments();
    _samples.clear();
    _distances.clear();
    _samples.reserve(static_cast<std::size_t>(segments * kChordsPerSegment + 1));
    _distances.reserve(_samples.capacity());
    _samples.push_back(_points[0]);
    _distances.push_back(0.0f);
    for (int s = 0; s < segments; ++s) {
        const Vector3* p = &_points[static_cast<std::size_t>(s * 3)];
        // k starts at 1 because the segment's first anchor is already stored as the previous
        // sample. Two segments give 65 samples.
        for (int k = 1; k <= kChordsPerSegment; ++k) {
            const Vector3 q = Cubic(p[0], p[1], p[2], p[3], static_cast<float>(k) / kChordsPerSegment);
            _distances.push_back(_distances.back() + Vector3::Distance(_samples.back(), q));
            _samples.push_back(q);
        }
    }
}

float BezierPath::Length() const {
    Flatten();
    return _distances.back();
}

Vector3 BezierPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    switch (end) {
        case EndOfPathInstruction::Loop:
            // Keeps the fraction: -0.25 becomes 0.75, and exactly 1 becomes 0, the start of the
            // path.
            t -= std::floor(t);
            break;
        case EndOfPathInstruction::Reverse: {
            // A there-and-back trip has period 2: 1.25 folds to 0.75. Negative times mirror, so
            // -0.25 reads as 0.25.
            const float r = std::fmod(std::fabs(t), 2.0f);
            t = r > 1.0f ? 2.0f - r : r;
            break;
        }
        case EndOfPathInstruction::Stop:
            t = std::clamp(t, 0.0f, 1.0f);
            break;
    }
    Flatten();
    const float target = t * _distances.back();
    const auto it = std::lower_bound(_distances.begin(), _distances.end(), target);
    if (it == _distances.begin()) return _samples.front();
    if (it == _distances.end()) return _samples.back();
    // The first sample at or past target is i, so target lies in the chord from i - 1 to i.
    const auto i = static_cast<std::size_t>(it - _distances.begin());
    const float span = _distances[i] - _distances[i - 1];
    const float f = span > 0.0f ? (target - _distances[i - 1]) / span : 0.0f;
    return Vector3::LerpUnclamped(_samples[i - 1], _samples[i], f);
}

Vector3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    const float length = Length();
    // A path whose points coincide has length 0; using t = 0 then avoids the division.
    return GetPointAtTime(length > 0.0f ? distance / length : 0.0f, end);
}

}  // namespace engine
