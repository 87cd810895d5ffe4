#pragma once

#include <string_view>

namespace Game {

/// Hair and beards drawn as shells: the surface drawn again and again, each copy pushed out along the normal by its
/// share of the painted length, with strands thinning out towards the tips. Material properties: "_HairHeight"
/// (length 0..1 in red), "_HairColorTex", "_Color" tint, "_HairLength" (object-space length of full-height hair,
/// default 0.05), "_ShellCount" (default 16, 1..64), "_StrandDensity" (strands across the texture, default 256).
/// Without the GL ES back end (and in immediate draws) only the root layer shows: the colour wherever any hair is
/// painted.
class HairShellPass {
public:
    /// The shader's name as content writes it.
    static constexpr std::string_view kShaderName = "Salon/Hair";
    /// Shells drawn when the material does not say.
    static constexpr int kDefaultShellCount = 16;

    /// Registers the shader and its GL ES shell pass; safe to call any number of times.
    static void Register();
};

}  // namespace Game
