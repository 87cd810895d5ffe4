/*
 * Smooths a stream of rotations over a sliding window. Sample fills the window; GetAverage sums it
 * on demand through GetAverageQuaternion, which feeds each later sample to AverageQuaternion with
 * sample 0 as the sign reference. Nothing is cached, so the cost grows with the window.
 */
#include "core/utils/QuaternionAveraged.h"

#include <cmath>

namespace Quendal::Utils::Averaged {

using engine::Quaternion;
using engine::Vector4;

void QuaternionAveraged::Sample(Quaternion q) {
    stack.push_back(q);
    // One erase is enough because a call adds one sample; with maxSamples 0 the new sample itself
    // goes.
    if (stack.size() > maxSamples) stack.erase(stack.begin());
}

Quaternion QuaternionAveraged::GetAverageQuaternion(const std::vector<Quaternion>& list) {
    Vector4 cumulative;
    for (std::size_t i = 1; i < list.size(); ++i) AverageQuaternion(cumulative, list[i], list[0], static_cast<int>(i));
    return {cumulative.x, cumulative.y, cumulative.z, cumulative.w};
}

Quaternion QuaternionAveraged::AverageQuaternion(Vector4& cumulative, Quaternion newRotation, Quaternion firstRotation,
                                                 int addAmount) {
    // q and -q are the same rotation, so without the flip near-equal samples of opposite sign
    // would cancel in the sum.
    if (!AreQuaternionsClose(newRotation, firstRotation)) newRotation = InverseSignQuaternion(newRotation);
    cumulative += Vector4(newRotation.x, newRotation.y, newRotation.z, newRotation.w);
    const float inv = 1.0f / static_cast<float>(addAmount);
    return NormalizeQuaternion(cumulative.x * inv, cumulative.y * inv, cumulative.z * inv, cumulative.w * inv);
}

Quaternion QuaternionAveraged::NormalizeQuaternion(float x, float y, float z, float w) {
    // Scaled by the inverse length; the squared length would leave a non-unit result.
    const float lengthSq = x * x + y * y + z * z + w * w;
    if (lengthSq <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    const float inv = 1.0f / std::sqrt(lengthSq);
    return {x * inv, y * inv, z * inv, w * inv};
}

}  // namespace Quendal::Utils::Averaged
