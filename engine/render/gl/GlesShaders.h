#pragma once

#include <string_view>

namespace engine {

/// The shaders the GL ES back end adds to the built-in ones, with CPU stand-ins so that the null back end
/// and immediate drawing still show something sensible. The game adds its own through
/// GlesRenderBackend::RegisterShaderPass.
class GlesShaders {
public:
    /// Lines and trails: vertex colour x "_Color", blended, both faces.
    static constexpr std::string_view kLines = "Lines/Colored";

    /// Registers the shaders above (again: keeps the existing ones); safe to call any number of times.
    static void Register();
};

}  // namespace engine
