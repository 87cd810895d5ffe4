/*
 * Holds the built-in shaders as C++ functions that the CPU can run per pixel, and the registry
 * that finds shaders by name. The registry fills itself with the built-ins on first use, and
 * Register adds the game's own through the same path. Shader objects are never deleted while the
 * registry lives: unregistering only hides the name and marks the shader unsupported, so raw
 * pointers to it stay valid.
 */
#include "engine/render/Shader.h"

#include <map>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/SkyShaders.h"

namespace engine {

namespace {

Color Mul(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// Main texture sampled with the material's tiling and offset; white when no texture is set.
Color SampleMain(const Material& m, Vector2 uv) {
    const auto tex = m.MainTexture();
    if (!tex) return Color(1, 1, 1, 1);
    // With scale 2 and offset 0.25, a coordinate of 0.5 samples at 1.25; coordinates outside 0 to
    // 1 are left to the texture's Sample.
    const Vector2 s = m.GetTextureScale("_MainTex"), o = m.GetTextureOffset("_MainTex");
    return tex->Sample(uv.x * s.x + o.x, uv.y * s.y + o.y);
}

Color BlitSample(const BlitInput& in) { return in.source ? in.source->Sample(in.uv.x, in.uv.y) : Color(0, 0, 0, 0); }

}  // namespace

struct ShaderRegistry {
    // Owns each shader ever added, including unregistered ones. The transparent comparator lets a
    // string_view be looked up without building a string.
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    // The names Find can see; each name here must also be in shaders, because Unregister looks it
    // up there without a check.
    std::map<std::string, const Shader*, std::less<>> visible;

    const Shader* Add(std::string name, ShaderProgram program) {
        auto it = shaders.find(name);
        if (it != shaders.end()) {
            // Replaces the program inside the existing object, so whoever already holds the
            // pointer gets the new program, and a shader unregistered earlier becomes supported
            // again.
            it->second->_program = std::move(program);
            it->second->_supported = true;
        } else {
            it = shaders.emplace(name, std::make_unique<Shader>(name, std::move(program))).first;
        }
        visible[name] = it->second.get();
        return it->second.get();
    }

    // Calls Add directly: going through Shader::Register would re-enter Registry() while its
    // static object is still being built.
    ShaderRegistry() {
        ShaderProgram copy;
        copy.blit = [](const BlitInput& in, const Material&) { return BlitSample(in); };
        Add("Hidden/BlitCopy", copy);

        // Sprites, immediate drawing and RTUtils' quads: texture x tint x vertex colour, blended, no culling.
        ShaderProgram sprite;
        sprite.alphaBlend = true;
        sprite.renderQueue = 3000;
        sprite.fragment = [](const FragmentInput& in, const Material& m) {
            // The three colours multiply channel by channel, alpha included: texel 0.5, tint 0.5
            // and vertex 1 give 0.25. Without a texture the texel is white and drops out of the
            // product.
            return Mul(Mul(SampleMain(m, in.uv), m.MainColor()), in.vertexColor);
        };
        sprite.blit = [](const BlitInput& in, const Material& m) { return Mul(BlitSample(in), m.MainColor()); };
        Add("Sprites/Default", sprite);
        Add("UI/Default", sprite);

        ShaderProgram unlitColor;
        unlitColor.fragment = [](const FragmentInput&, const Material& m) { return m.MainColor(); };
        Add("Unlit/Color", unlitColor);

        ShaderProgram unlitTexture;
        unlitTexture.fragment = [](const FragmentInput& in, const Material& m) { return SampleMain(m, in.uv); };
        Add("Unlit/Texture", unlitTexture);

        // Copied after the fragment function is set, so it samples exactly like Unlit/Texture and
        // differs only in blending and queue.
        ShaderProgram unlitTransparent = unlitTexture;
        unlitTransparent.alphaBlend = true;
        unlitTransparent.renderQueue = 3000;
        Add("Unlit/Transparent", unlitTransparent);

        // Lit on the GPU; the CPU stands in with the unlit albedo.
        ShaderProgram standard;
        standard.lit = true;
        standard.cullBack = true;
        standard.fragment = [](const FragmentInput& in, const Material& m) {
            return Mul(SampleMain(m, in.uv), m.MainColor());
        };
        Add("Standard", standard);

        // Text meshes: the font atlas' alpha shapes the tint.
        ShaderProgram text;
        text.alphaBlend = true;
        text.renderQueue = 3000;
        text.fragment = [](const FragmentInput& in, const Material& m) {
            const Color t = m.MainColor();
            const Color v = in.vertexColor;
            // Only the texel's alpha counts; its colour is ignored. Tint alpha 0.5 with coverage
            // 0.5 and vertex alpha 1 gives 0.25, and a material without a texture draws solid.
            const float coverage = m.MainTexture() ? SampleMain(m, in.uv).a : 1.0f;
            return Color(t.r * v.r, t.g * v.g, t.b * v.b, t.a * v.a * coverage);
        };
        Add("GUI/Text Shader", text);

        // Particles: texture x tint x the particle's colour, blended over the scene or added to it, never culled.
        ShaderProgram particles = sprite;
        // Keeps the sprite's fragment function, blending and queue but drops its blit function.
        particles.blit = nullptr;
        Add("Particles/Alpha Blended", particles);
        // Add took its own copy of the program above, so this change reaches only the additive
        // shader, which keeps alphaBlend set as well.
        particles.additive = true;
        Add("Particles/Additive", particles);

        // Skies, for the scene's sky material.
        Add(std::string(detail::kGradientSky), detail::GradientSkyProgram());
        Add(std::string(detail::kPanoramicSky), detail::PanoramicSkyProgram());
    }
};

namespace {
ShaderRegistry& Registry() {
    static ShaderRegistry registry;
    return registry;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    auto& r = Registry();
    const auto it = r.visible.find(name);
    return it == r.visible.end() ? nullptr : it->second;
}

const Shader* Shader::Register(std::string name, ShaderProgram program) {
    return Registry().Add(std::move(name), std::move(program));
}

bool Shader::Unregister(std::string_view name) {
    auto& r = Registry();
    const auto it = r.visible.find(name);
    if (it == r.visible.end()) return false;
    // The object stays in shaders, so materials that still point at it can see that it is
    // unsupported instead of reading freed memory.
    r.shaders.find(name)->second->_supported = false;
    r.visible.erase(it);
    return true;
}

}  // namespace engine
