#pragma once

namespace engine {

/// How a brush combines its colour with the texels it touches; every mode is scaled by the brush's
/// strength at the texel (opacity x pressure x falloff) and limited to the brush's channel mask.
enum class BlendMode {
    AlphaBlend = 0,       ///< towards the colour, weighted by the colour's alpha
    Additive = 1,         ///< adds the colour
    Subtractive = 2,      ///< subtracts the colour
    Replace = 3,          ///< towards the colour, ignoring its alpha
    Multiply = 4,         ///< towards texel x colour
    Minimum = 5,          ///< towards the smaller of texel and colour
    Maximum = 6,          ///< towards the larger of texel and colour
    Blur = 7,             ///< towards the average of the texel's 3 x 3 neighbourhood
    ReplaceOriginal = 8,  ///< towards the texture as it was when painting started (erasing)
};

}  // namespace engine
