#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

/// What a path does with a time outside 0..1.
enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

/// A chain of cubic Bezier segments. The points run anchor, control, control, anchor, ... (3 n + 1 for n
/// segments), in the space of whoever owns the path. Sampling goes by distance along the curve: the curve is
/// flattened into short chords once per change, so a time of 0.5 is the middle of the length, not of the segments.
class BezierPath {
public:
    /// Chords per segment of the flattened curve.
    static constexpr int kChordsPerSegment = 32;

    /// A straight path of one segment from (-1, 0, 0) to (1, 0, 0).
    BezierPath();
    /// A path through the given points (anchor, control, control, anchor, ...); throws std::invalid_argument
    /// unless there are 3 n + 1 of them with n >= 1.
    explicit BezierPath(std::vector<Vector3> points);

    /// All points, anchors and controls.
    const std::vector<Vector3>& Points() const { return _points; }
    /// Number of points (anchors and controls).
    int NumPoints() const { return static_cast<int>(_points.size()); }
    /// Number of cubic segments.
    int NumSegments() const { return (NumPoints() - 1) / 3; }
    /// Point i (anchor when i is a multiple of 3).
    Vector3 GetPoint(int i) const { return _points.at(static_cast<std::size_t>(i)); }
    /// Moves point i; the flattened curve is rebuilt on the next sample.
    void SetPoint(int i, Vector3 point);

    /// Length of the curve (flattened), in the path's units.
    float Length() const;
    /// The point at normalised time t along the length; end tells how times outside 0..1 map.
    Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// The point at a distance along the length.
    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

private:
    void Flatten() const;

    std::vector<Vector3> _points;
    mutable std::vector<Vector3> _samples;
    mutable std::vector<float> _distances;  // from the start, per sample
    mutable bool _dirty = true;
};

}  // namespace engine
