#include "engine/animation/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// A unit vector at right angles to v.
Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 p = Vector3::Cross(v, Vector3::Up());
    if (p.Magnitude() < TwoBoneIK::kEpsilon) p = Vector3::Cross(v, Vector3::Right());
    return p.Normalized();
}

}  // namespace

void TwoBoneIK::Solve(Transform& upper, Transform& middle, Transform& end, Vector3 target, float weight,
                      Vector3 hint) {
    weight = Mathf::Clamp01(weight);
    if (weight <= 0.0f) return;
    const Vector3 a = upper.Position();
    const Vector3 b = middle.Position();
    const Vector3 goal = Vector3::Lerp(end.Position(), target, weight);
    const Vector3 ba = a - b;
    const Vector3 bc = end.Position() - b;
    const float upperLength = ba.Magnitude();
    const float lowerLength = bc.Magnitude();
    if (upperLength < kEpsilon || lowerLength < kEpsilon) return;

    // The middle joint: the angle the reach asks for (law of cosines), about the axis of the chain's own bend.
    const float reach = std::clamp((goal - a).Magnitude(), std::fabs(upperLength - lowerLength) + kEpsilon,
                                   upperLength + lowerLength - kEpsilon);
    const float cosWanted =
            (upperLength * upperLength + lowerLength * lowerLength - reach * reach) / (2 * upperLength * lowerLength);
    const float wanted = std::acos(std::clamp(cosWanted, -1.0f, 1.0f));
    const float current = std::acos(std::clamp(Vector3::Dot(ba / upperLength, bc / lowerLength), -1.0f, 1.0f));
    Vector3 axis = Vector3::Cross(ba, bc);
    if (axis.Magnitude() < kEpsilon * upperLength * lowerLength) {
        // Straight: bend so the middle joint moves toward the hint.
        axis = Vector3::Cross(hint, ba);
        if (axis.Magnitude() < kEpsilon) axis = AnyPerpendicular(ba);
    }
    axis = axis.Normalized();
    // Turning the lower bone about cross(ba, bc) opens the angle between them.
    const Quaternion bend = Quaternion::AngleAxis((wanted - current) * Mathf::Rad2Deg, axis);
    middle.SetRotation(bend * middle.Rotation());

    // The upper joint: swing the whole chain so the end points at the goal.
    const Vector3 toEnd = end.Position() - a;
    const Vector3 toGoal = goal - a;
    if (toEnd.Magnitude() < kEpsilon || toGoal.Magnitude() < kEpsilon) return;
    upper.SetRotation(Quaternion::FromToRotation(toEnd, toGoal) * upper.Rotation());
}

void TwoBoneIK::Orient(Transform& end, Quaternion rotation, float weight) {
    weight = Mathf::Clamp01(weight);
    if (weight <= 0.0f) return;
    end.SetRotation(Quaternion::Slerp(end.Rotation(), rotation, weight));
}

}  // namespace engine
