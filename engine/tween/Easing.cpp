/*
 * Maps normalised time to an eased value through one switch over the named eases. The elastic and
 * bounce families are built from a single out curve each, mirrored for the in shape and halved for
 * the in-out shape, while the other families have their formulas written out in the switch.
 * Default is looked up in a file-wide variable at each evaluation, so changing it also affects
 * later evaluations of eases left at Default.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBackInOut = Easing::BackConst * 1.525f;  // 2.5949094
Ease g_defaultEase = Ease::OutQuad;

}  // namespace

// Relies on the named ids being contiguous from Linear to InOutBounce; Custom (-1) and Default (0)
// fall below the range.
bool Easing::IsNamed(Ease ease) {
    const int id = static_cast<int>(ease);
    return id >= static_cast<int>(Ease::Linear) && id <= static_cast<int>(Ease::InOutBounce);
}

Ease Easing::DefaultEase() { return g_defaultEase; }

void Easing::SetDefaultEase(Ease ease) {
    // A stored Default would resolve to itself and end up in the linear fallback of Evaluate.
    if (IsNamed(ease)) g_defaultEase = ease;
}

float Easing::OutBounce(float x) {
    constexpr float k = 7.5625f;
    if (x < 0.36363637f) return k * x * x;
    if (x < 0.72727275f) {
        x -= 0.54545456f;
        return k * x * x + 0.75f;
    }
    if (x < 0.9090909f) {
        x -= 0.8181818f;
        return k * x * x + 0.9375f;
    }
    x -= 0.95454544f;
    return k * x * x + 0.984375f;
}

float Easing::OutElastic(float t) {
    // Without this the decayed wave would still add about 0.0005 at t = 1, and the curve would
    // miss its end value.
    if (t > 0.9999f) return 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - ElasticPeriod / 4.0f) * (2.0f * kPi) / ElasticPeriod) + 1.0f;
}

float Easing::InElastic(float t) { return 1.0f - OutElastic(1.0f - t); }

float Easing::Evaluate(Ease ease, const EaseCurve& curve, float t) {
    // Default never needs the curve, since SetDefaultEase does not let it stand for Custom.
    if (ease == Ease::Custom) return curve ? curve(t) : t;
    return Evaluate(ease, t);
}

float Easing::Evaluate(Ease ease, float t) {
    if (ease == Ease::Default) ease = g_defaultEase;
    // d stretches the two halves of the in-out eases over 0..1 and 1..2. For InOutCubic at t =
    // 0.75, d is 1.5 and u is -0.5, so the result is 0.5 * (-0.125 + 2) = 0.9375.
    const float d = 2.0f * t;
    const bool firstHalf = t < 0.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine:
            return std::sin(t * HalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // Equal to 1 - (1 - t)^2, the mirrored InQuad.
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return firstHalf ? 0.5f * d * d : -0.5f * ((d - 1.0f) * (d - 3.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (firstHalf) return 0.5f * d * d * d;
            const float u = d - 2.0f;
            return 0.5f * (u * u * u + 2.0f);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return -(u * u * u * u - 1.0f);
        }
        case Ease::InOutQuart: {
            if (firstHalf) return 0.5f * d * d * d * d;
            const float u = d - 2.0f;
            return -0.5f * (u * u * u * u - 2.0f);
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (firstHalf) return 0.5f * d * d * d * d * d;
            const float u = d - 2.0f;
            return 0.5f * (u * u * u * u * u + 2.0f);
        }
        case Ease::InExpo:
            // The power alone only approaches zero and would give 2^-10 at t = 0, so that end is
            // pinned.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            return firstHalf ? 0.5f * std::pow(2.0f, 10.0f * (d - 1.0f))
                             : 0.5f * (2.0f - std::pow(2.0f, -10.0f * (d - 1.0f)));
        case Ease::InCirc:
            // Needs t within [-1, 1]; beyond that the root is taken of a negative number and gives
            // NaN.
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (firstHalf) return -0.5f * (std::sqrt(1.0f - d * d) - 1.0f);
            const float u = d - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            // The halves meet at 0.5, because OutElastic is 1 at d = 0, which starts the curve at
            // 0, and 0 where both calls receive d = 1.
            return firstHalf ? 0.5f * (1.0f - OutElastic(1.0f - d)) : 0.5f * OutElastic(d - 1.0f) + 0.5f;
        case Ease::InBack:
            // Dips below zero until t is about 0.63; at t = 0.5 the value is about -0.088.
            return t * t * ((BackConst + 1.0f) * t - BackConst);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((BackConst + 1.0f) * u + BackConst) + 1.0f;
        }
        case Ease::InOutBack: {
            if (firstHalf) return 0.5f * d * d * ((kBackInOut + 1.0f) * d - kBackInOut);
            const float u = d - 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return firstHalf ? 0.5f * (1.0f - OutBounce(1.0f - d)) : 0.5f * (OutBounce(d - 1.0f) + 1.0f);
        default:
            return t;
    }
}

}  // namespace engine
