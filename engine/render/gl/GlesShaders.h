#pragma once

#include <string_view>

namespace engine {

/// The shaders the GL ES back end adds to the built-in ones, with CPU stand-ins so that the null back end
/// and immediate drawing still show something sensible.
class GlesShaders {
public:
    /// Hair drawn as shells: "_HairHeight" (length 0..1 in red), "_HairColorTex", "_Color" tint,
    /// "_HairLength" (object-space length of full-height hair, default 0.05), "_ShellCount" (default 16),
    /// "_StrandDensity" (strands across the texture, default 256).
    static constexpr std::string_view kHair = "Salon/Hair";
    /// Lines and trails: vertex colour x "_Color", blended, both faces.
    static constexpr std::string_view kLines = "Lines/Colored";

    /// Registers the shaders above (again: keeps the existing ones); safe to call any number of times.
    static void Register();
};

}  // namespace engine
