#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class Material;
}

namespace Game {

/// Skin that takes tattoo work: the skin colour ("_Color" x "_MainTex") under what the tattoo tools paint.
/// "_TattooTex": red ink opacity, green dirt, alpha the printed stencil; "_PaintTex": the ink's colour (content fills
/// it with the machines' ink where no colour is painted). Lit like "Standard" on both back ends; without "_TattooTex" it is plain skin.
class TattooSkinShader {
public:
    /// The shader's name as content writes it.
    static constexpr std::string_view kShaderName = "Tattoo/PracticeSkin";
    /// The colour a printed stencil leaves on the skin (the stencil's transfer ink).
    static constexpr engine::Color kStencilColor{0.28f, 0.16f, 0.45f, 1.0f};
    /// The colour of the ink and blood dirt tattooing leaves.
    static constexpr engine::Color kDirtColor{0.35f, 0.08f, 0.08f, 1.0f};

    /// The unlit surface colour at a texture coordinate (what the CPU rasteriser lights).
    static engine::Color Albedo(const engine::Material& material, float u, float v);

    /// Registers the shader and its GL ES pass; safe to call any number of times.
    static void Register();
};

}  // namespace Game
