#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Material;
}

namespace Game {

/// The brief's paper with up to four target pictures side by side: one picture fills the paper, two stack, three or
/// four share a two-by-two grid (slot order row by row from the texture's origin), each with a narrow paper margin.
/// Material properties: the picture slots "_MainTex", "_MainTex2", "_MainTex3", "_MainTex4", "_PictureCount" (0 to
/// 4; the frame sets it) and "_Color" (the paper). Unlit, on the GL ES back end and on the CPU alike.
class BriefPicturesShader {
public:
    /// The shader's name as content writes it.
    static constexpr std::string_view kShaderName = "Salon/BriefPictures";
    /// Paper left round each picture, in units of its cell.
    static constexpr float kMargin = 0.04f;

    /// Where uv falls: the slot of the picture there and the picture's own coordinates, or -1 on paper.
    static int Locate(engine::Vector2 uv, int pictureCount, engine::Vector2& pictureUv);
    /// The colour the shader draws at uv.
    static engine::Color Sample(const engine::Material& material, engine::Vector2 uv);

    /// Registers the shader and its GL ES pass; safe to call any number of times.
    static void Register();
};

}  // namespace Game
