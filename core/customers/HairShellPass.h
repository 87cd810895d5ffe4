#pragma once

#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {
class Material;
}

namespace Game {

/// Hair and beards drawn as shells: the surface drawn again and again, each copy pushed out along the normal by its
/// share of the painted length, with strands thinning out towards the tips. Material properties: "_HairHeight"
/// (length 0..1 in red), "_HairColorTex", "_Color" tint, "_HairLength" (object-space length of full-height hair,
/// default 0.05), "_ShellCount" (default 16, 1..64), "_StrandDensity" (strands across the texture, default 256).
/// The GL ES pass and the CPU rasteriser draw the same shells, so a cut shows as shorter hair on both.
class HairShellPass {
public:
    /// The shader's name as content writes it.
    static constexpr std::string_view kShaderName = "Salon/Hair";
    /// Shells drawn when the material does not say.
    static constexpr int kDefaultShellCount = 16;
    /// Object-space length of full-height hair when the material does not say.
    static constexpr float kDefaultHairLength = 0.05f;
    /// Strands across the texture when the material does not say.
    static constexpr float kDefaultDensity = 256.0f;
    /// Painted heights up to this are bald: no hair is drawn there.
    static constexpr float kBaldHeight = 0.004f;

    /// Shells a material of this shader draws ("_ShellCount", 1..64).
    static int ShellCount(const engine::Material& material);
    /// Length (as a fraction of full height, like the layer) of the strand that grows at uv where the painted
    /// height is `height`: strands vary a little from cell to cell, so the outer shells thin out like real hair.
    static float StrandLength(engine::Vector2 uv, float height, float strandDensity);

    /// Registers the shader and its GL ES shell pass; safe to call any number of times.
    static void Register();
};

}  // namespace Game
