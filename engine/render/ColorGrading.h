#pragma once

#include "engine/math/Color.h"

namespace engine {

/// The colour adjustments a camera applies to its finished picture: the active post-processing volumes' colour
/// adjustments blended by priority and weight. The default is the identity (nothing to do).
struct ColorGrading {
    float postExposure = 0.0f;      ///< stops: the picture is scaled by 2^postExposure
    float contrast = 0.0f;          ///< -100 (flat mid grey) to 100 (twice the spread about mid grey)
    Color colorFilter{1, 1, 1, 1};  ///< multiplied into red, green and blue (high dynamic range allowed)
    float hueShift = 0.0f;          ///< degrees, -180 to 180
    float saturation = 0.0f;        ///< -100 (grey) to 100 (twice the spread about the luminance)

    /// The factors the pixels are graded with, worked out once per picture (both back ends use these numbers).
    struct Factors {
        float exposureScale = 1.0f;    ///< 2^postExposure
        float contrastScale = 1.0f;    ///< 1 + contrast / 100
        Color filter{1, 1, 1, 1};      ///< the colour filter
        float hueTurns = 0.0f;         ///< hue shift in turns
        float saturationScale = 1.0f;  ///< 1 + saturation / 100
        /// One pixel graded (alpha unchanged): exposure, contrast about mid grey 0.5, colour filter, hue shift,
        /// saturation about the luminance (Rec. 709 weights), in this order; negative results become 0.
        Color Apply(Color c) const;
    };

    /// True when applying it changes no pixel, so the pass is skipped.
    bool IsIdentity() const;
    /// The factors, with the values clamped to their ranges.
    Factors ToFactors() const;
    /// One pixel graded with ToFactors().
    Color Apply(Color c) const { return ToFactors().Apply(c); }

    /// The enabled global volumes' colour adjustments, blended from the defaults upwards in rising priority (equal
    /// priorities in the order they were enabled): each overridden value moves towards the volume's by its weight.
    /// Volumes of weight 0, without a profile or with the effect switched off take no part. Allocates nothing in a
    /// steady scene.
    static ColorGrading FromActiveVolumes();
};

}  // namespace engine
