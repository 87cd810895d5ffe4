#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
class Texture;

/// What a shader reads from its material once per draw instead of once per pixel or vertex (see
/// ShaderProgram::bind). Each program gives the slots its own meaning; the textures stay alive for the draw
/// through the material, which does not change while it is drawn.
struct DrawUniforms {
    static constexpr int kTextures = 4, kFloats = 8, kColors = 2;
    const Texture* textures[kTextures]{};  ///< null where the material has none (or a destroyed one)
    float floats[kFloats]{};
    Color colors[kColors]{};
};

/// What a fragment function sees for one covered pixel of a drawn mesh.
struct FragmentInput {
    Vector2 uv;                     ///< channel-0 texture coordinate
    Color vertexColor{1, 1, 1, 1};  ///< interpolated vertex colour (white when the mesh has none)
    Vector3 normal;                 ///< interpolated object-space normal
    Vector2 pixel;                  ///< target pixel centre in texels
    float layer = 0.0f;             ///< which copy of a layered shader's mesh: 0 the first, 1 the last
    const DrawUniforms* uniforms = nullptr;  ///< the draw's values when the program has `bind`, else null
};

/// What a layered shader's vertex function sees for one vertex of the mesh being drawn.
struct VertexInput {
    Vector3 position;  ///< object space
    Vector3 normal;    ///< object space, as modelled (may be unnormalised or zero)
    Vector2 uv;        ///< channel-0 texture coordinate
    const DrawUniforms* uniforms = nullptr;  ///< the draw's values when the program has `bind`, else null
};

/// What a blit function sees for one destination texel.
struct BlitInput {
    const Texture* source = nullptr;  ///< the blit source (also the material's "_MainTex"); may be null
    Vector2 uv;                       ///< destination texel centre in 0..1, already scaled and offset
    int width = 0, height = 0;        ///< destination size in texels
};

/// CPU form of a shader: the C++ functions that stand for its GPU programs. Unset functions mean the
/// shader does not do that kind of work on the CPU (a GPU back end may still draw it).
struct ShaderProgram {
    int passCount = 1;        ///< passes a material of this shader offers
    int renderQueue = 2000;   ///< default queue: 2000 geometry, 3000 transparent
    bool alphaBlend = false;  ///< blends src-alpha over the target instead of replacing it
    bool additive = false;    ///< with alphaBlend: adds src x src-alpha to the target (glows, sparks)
    bool cullBack = false;    ///< skips triangles facing away from the viewer
    bool lit = false;         ///< uses the scene's lights on the GPU
    /// Layered, blended shaders whose fragments are alpha-tested (alpha exactly 0: nothing drawn, 1: the pixel
    /// replaced): a later layer's pixel hides what the earlier ones drew there, so the CPU draws the layers last
    /// to first and skips the pixels a later layer already took. The same bytes, fewer fragments.
    bool layersCover = false;
    /// Colour of a mesh pixel; the material is the one being drawn.
    std::function<Color(const FragmentInput&, const Material&)> fragment;
    /// Colour of a destination texel of Graphics::Blit.
    std::function<Color(const BlitInput&, const Material&)> blit;
    /// Sky shaders: the colour seen along a normalised world direction. Cameras that clear to the sky draw the
    /// scene's sky material with it behind everything.
    std::function<Color(const Vector3& direction, const Material&)> sky;
    /// Layered shaders (shells of fur or hair): how many copies of the mesh one draw makes, first to last, each
    /// moved by `vertex` and told apart by FragmentInput::layer. Unset: one copy, as modelled.
    std::function<int(const Material&)> layers;
    /// Object-space position of a vertex in the copy at `layer` (0..1) of a layered shader; unset: unmoved.
    std::function<Vector3(const VertexInput&, const Material&, float layer)> vertex;
    /// Optional: reads the material's values once per draw; the vertex and fragment functions of that draw then
    /// find them in their input's `uniforms` (and still get the material).
    std::function<void(const Material&, DrawUniforms&)> bind;
};

/// A shader found by name. Shaders live for the whole process; pointers to them stay valid.
class Shader {
public:
    /// The shader of that name, or null when none is registered.
    static const Shader* Find(std::string_view name);
    /// Registers (or replaces the program of) a shader and returns it; game code adds its blit shaders this way.
    static const Shader* Register(std::string name, ShaderProgram program);
    /// Removes a shader from look-ups (pointers to it stay valid); false when none had that name.
    static bool Unregister(std::string_view name);

    /// Registered name, such as "Sprites/Default".
    const std::string& Name() const { return _name; }
    /// The CPU program.
    const ShaderProgram& Program() const { return _program; }
    /// True while the shader can be used.
    bool IsSupported() const { return _supported; }

    Shader(std::string name, ShaderProgram program) : _name(std::move(name)), _program(std::move(program)) {}

private:
    friend struct ShaderRegistry;
    std::string _name;
    ShaderProgram _program;
    bool _supported = true;
};

}  // namespace engine
