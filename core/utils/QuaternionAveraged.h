#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace Quendal::Utils::Averaged {

/// Average of the last maxSamples rotations, each flipped into the first one's hemisphere.
class QuaternionAveraged {
public:
    /// An empty window of maxSamples (0..255) samples.
    explicit QuaternionAveraged(std::uint8_t sampleCount) : maxSamples(sampleCount) {}

    /// Appends q, dropping the oldest sample beyond maxSamples.
    void Sample(engine::Quaternion q);
    /// GetAverageQuaternion of the kept samples (not normalised: its length is about count - 1).
    engine::Quaternion GetAverage() const { return GetAverageQuaternion(stack); }
    /// The kept samples, oldest first.
    const std::vector<engine::Quaternion>& Samples() const { return stack; }

    /// Sum of samples 1..n-1, each flipped towards sample 0 (the reference, not added); zero for fewer than two.
    static engine::Quaternion GetAverageQuaternion(const std::vector<engine::Quaternion>& list);
    /// Adds newRotation (flipped towards firstRotation) to cumulative and returns the running mean
    /// of addAmount samples, normalised.
    static engine::Quaternion AverageQuaternion(engine::Vector4& cumulative, engine::Quaternion newRotation,
                                                engine::Quaternion firstRotation, int addAmount);
    /// True when the 4-component dot product is at least 0 (the same hemisphere).
    static bool AreQuaternionsClose(engine::Quaternion q1, engine::Quaternion q2) {
        return engine::Quaternion::Dot(q1, q2) >= 0.0f;
    }
    /// All four components negated.
    static engine::Quaternion InverseSignQuaternion(engine::Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }
    /// The quaternion scaled to unit length; zero stays zero.
    static engine::Quaternion NormalizeQuaternion(float x, float y, float z, float w);

private:
    std::uint8_t maxSamples;
    std::vector<engine::Quaternion> stack;
};

}  // namespace Quendal::Utils::Averaged
