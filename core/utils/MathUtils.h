#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

/// Small numeric helpers: range remaps, near-equality, rotations and centred layouts.
class MathUtils {
public:
    /// Maps input from inputMin..inputMax onto resultMin..resultMax; inputs below inputMin give resultMin,
    /// inputs above inputMax extrapolate; 1 when the input range is empty.
    static float RemapLinear(float input, float inputMin, float inputMax, float resultMin, float resultMax);
    /// RemapLinear with the input first limited to inputMin..inputMax.
    static float RemapLinearClamp(float input, float inputMin, float inputMax, float resultMin, float resultMax);
    /// Integer remap, truncating: resultMin + (resultMax - resultMin) * max(input - inputMin, inputMin) /
    /// (inputMax - inputMin); resultMin when the input range is empty.
    static int RemapLinear(int input, int inputMin, int inputMax, int resultMin, int resultMax);
    /// Segment index of x: max(x - min, min) * (remapMax - remapMin) / (max - min) + remapMin, truncated;
    /// remapMin when min == max.
    static int RemapToSegments(float x, float min, float max, int remapMin, int remapMax);
    /// floor(min(100, (100 / percentsPrecision) * (value * 100 / maxValue))); 0 when that is not a number.
    static int ClampPercentsProgress(int value, int maxValue, float percentsPrecision);
    /// sqrt(x^2 + y^2), the squares summed in double precision.
    static float Magnitude(float x, float y);
    /// True when a == b or their absolute values differ by at most epsilon (so 1 and -1 are nearly equal).
    static bool NearlyEqual(float a, float b, float epsilon);
    /// True when the squared distance is below 0.001.
    static bool AlmostEqual(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < 0.001f; }
    /// |x * y * z|.
    static float Volume(engine::Vector3 a);
    /// |end - start|, negative when end lies behind start along dir.
    static float SignedDistance(engine::Vector3 start, engine::Vector3 end, engine::Vector3 dir);
    /// The largest component.
    static float Max(engine::Vector3 vec);
    /// Rotation by the angle between the vectors about their cross product (identity for parallel ones).
    static engine::Quaternion FromToRotation(engine::Vector3 aFrom, engine::Vector3 aTo);
    /// Smooth-damps each Euler angle (x, y, z) the short way towards target over this frame's delta time;
    /// currentVelocity is in degrees per second per axis.
    static engine::Quaternion SmoothDampQuaternion(engine::Quaternion current, engine::Quaternion target,
                                                   engine::Vector3& currentVelocity, float smoothTime);
    /// SmoothDampQuaternion over an explicit step of deltaTime seconds.
    static engine::Quaternion SmoothDampQuaternion(engine::Quaternion current, engine::Quaternion target,
                                                   engine::Vector3& currentVelocity, float smoothTime, float deltaTime);
    /// Position of element elementIndex of elementsAmount elements spaced `space` apart, centred on 0.
    static float CoordinateInLayout(float space, int elementIndex, int elementsAmount);
};
