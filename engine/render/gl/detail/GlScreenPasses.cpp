/*
 * Draws passes that fill the viewport with a single triangle: two kinds of sky and colour grading.
 * Build compiles the three programs on the common preludes and uploads the triangle, and must
 * succeed before anything is drawn. SkyOf picks the kind from a material's shader name, and
 * DrawSky loads that kind's uniforms. ApplyColorGrading first copies the viewport into its own
 * texture, then draws the graded result back over the original. Both end in DrawTriangle, which
 * expects the program and its uniforms to be set.
 */
#include "engine/render/gl/detail/GlScreenPasses.h"

#include <GLES3/gl31.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/ScreenPasses.h"
#include "engine/render/detail/SkyShaders.h"

namespace engine::detail {

namespace {

// One triangle covers the viewport; v_rawUv carries the normalised device position of each fragment.
constexpr const char* kScreenVertex = R"(
void main() {
    v_rawUv = a_position.xy;
    v_uv = a_position.xy * 0.5 + 0.5;
    v_color = vec4(1.0);
    v_normal = vec3(0.0);
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
)";

// The skies: the same steps as their CPU functions.
constexpr const char* kSkyCommon = R"(
uniform mat3 u_skyRay;
uniform float u_exposure;
vec3 SkyDirection() { return normalize(u_skyRay * vec3(v_rawUv, 1.0)); }
)";
// Blends from the horizon colour to the sky above or the ground below by the height of the view
// direction. At y = 0 with an exponent of 1 the result is pure horizon; at y = 0.5 it lies halfway
// to the sky colour. The clamp absorbs rounding that could push a normalised component past 1.
constexpr const char* kGradientSkyMain = R"(
uniform vec4 u_skyColor;
uniform vec4 u_horizonColor;
uniform vec4 u_groundColor;
uniform float u_exponent;
void main() {
    float y = clamp(SkyDirection().y, -1.0, 1.0);
    vec3 far = y >= 0.0 ? u_skyColor.rgb : u_groundColor.rgb;
    float t = pow(abs(y), u_exponent);
    o_color = vec4((u_horizonColor.rgb + (far - u_horizonColor.rgb) * t) * u_exposure, 1.0);
}
)";
// Maps a direction to longitude and latitude on the panorama. Looking along (0, 0, 1) unrotated
// gives the centre, (0.5, 0.5); (1, 0, 0) gives u = 0.75, and straight up reaches v = 1.
// Subtracting floor wraps the turn: 0.75 less a rotation of 0.8 is -0.05, which becomes 0.95.
constexpr const char* kPanoramicSkyMain = R"(
uniform float u_rotationTurns;
void main() {
    vec3 d = SkyDirection();
    float turn = atan(d.x, d.z) * 0.15915494 + 0.5 - u_rotationTurns;
    float u = turn - floor(turn);
    float v = asin(clamp(d.y, -1.0, 1.0)) * 0.31830989 + 0.5;
    vec4 c = texture(u_mainTex, vec2(u, v));
    o_color = vec4(c.rgb * u_color.rgb * u_exposure, 1.0);
}
)";

// Colour grading, step by step as ColorGrading::Factors::Apply.
constexpr const char* kGradingMain = R"(
uniform ivec2 u_origin;
uniform float u_exposureScale;
uniform float u_contrastScale;
uniform vec3 u_filter;
uniform float u_hueTurns;
uniform float u_saturationScale;
vec3 RgbToHsv(vec3 c) {
    vec4 p = c.g >= c.b ? vec4(c.g, c.b, 0.0, -1.0 / 3.0) : vec4(c.b, c.g, -1.0, 2.0 / 3.0);
    vec4 q = c.r >= p.x ? vec4(c.r, p.y, p.z, p.x) : vec4(p.x, p.y, p.w, c.r);
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}
vec3 HsvToRgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * (1.0 + (clamp(p - 1.0, 0.0, 1.0) - 1.0) * c.y);
}
void main() {
    vec4 src = texelFetch(u_mainTex, ivec2(gl_FragCoord.xy) - u_origin, 0);
    vec3 c = max(((src.rgb * u_exposureScale - 0.5) * u_contrastScale + 0.5) * u_filter, 0.0);
    if (u_hueTurns != 0.0) {
        vec3 hsv = RgbToHsv(c);
        c = HsvToRgb(vec3(fract(hsv.x + u_hueTurns), hsv.y, hsv.z));
    }
    float luma = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    o_color = vec4(max(luma + (c - luma) * u_saturationScale, 0.0), src.a);
}
)";

// Serves both skies with one set of lookups. Uniforms the other kind declares come back as -1, for
// example the rotation in the gradient sky. On failure the compiler's text is prefixed with the
// kind, so the message tells which sky broke.
bool BuildSky(const char* main, GlScreenPasses::Sky kind, std::string& error, GpuProgram& program, int& skyRay,
              int (&colors)[3], int& exponent, int& exposure, int& rotation) {
    if (!BuildGpuProgram(kScreenVertex, std::string(kSkyCommon) + main, program, error)) {
        error = std::string(kind == GlScreenPasses::Sky::Gradient ? "gradient" : "panoramic") + " sky: " + error;
        return false;
    }
    skyRay = glGetUniformLocation(program.id, "u_skyRay");
    colors[0] = glGetUniformLocation(program.id, "u_skyColor");
    colors[1] = glGetUniformLocation(program.id, "u_horizonColor");
    colors[2] = glGetUniformLocation(program.id, "u_groundColor");
    exponent = glGetUniformLocation(program.id, "u_exponent");
    exposure = glGetUniformLocation(program.id, "u_exposure");
    rotation = glGetUniformLocation(program.id, "u_rotationTurns");
    return true;
}

void SetColor(int location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

}  // namespace

bool GlScreenPasses::Build(std::string& error) {
    auto sky = [&](const char* main, Sky kind, SkyProgram& p) {
        return BuildSky(main, kind, error, p.program, p.skyRay, p.colors, p.exponent, p.exposure, p.rotation);
    };
    // The chain stops at the first failure, leaving that step's message in error, and Delete then
    // removes whatever was built before it.
    if (!sky(kGradientSkyMain, Sky::Gradient, _gradient) || !sky(kPanoramicSkyMain, Sky::Panoramic, _panoramic) ||
        !BuildGpuProgram(kScreenVertex, kGradingMain, _grading, error)) {
        Delete();
        return false;
    }
    const unsigned id = _grading.id;
    _origin = glGetUniformLocation(id, "u_origin");
    _exposureScale = glGetUniformLocation(id, "u_exposureScale");
    _contrastScale = glGetUniformLocation(id, "u_contrastScale");
    _filter = glGetUniformLocation(id, "u_filter");
    _hueTurns = glGetUniformLocation(id, "u_hueTurns");
    _saturationScale = glGetUniformLocation(id, "u_saturationScale");

    // The corners (-1, -1), (3, -1) and (-1, 3) enclose the whole square from -1 to 1; the parts
    // outside are clipped. One triangle avoids the diagonal seam that two would have.
    const float triangle[9] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    // The vertex array records the attribute set-up, and glVertexAttribPointer captures the buffer
    // bound at that moment, so both must be bound first. Slot 0 is a_position in the common vertex
    // prelude; the screen vertex stage reads no other attribute.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

// Needs the context current. Handles return to zero afterwards, so calling it twice is harmless,
// and a zero _copy makes the next grading pass allocate its texture again.
void GlScreenPasses::Delete() {
    for (GpuProgram* p : {&_gradient.program, &_panoramic.program, &_grading}) {
        if (p->id) glDeleteProgram(p->id);
        *p = GpuProgram{};
    }
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_copyFramebuffer) glDeleteFramebuffers(1, &_copyFramebuffer);
    if (_copy) glDeleteTextures(1, &_copy);
    _vao = _vbo = _copy = _copyFramebuffer = 0;
    _copyWidth = _copyHeight = 0;
}

// Compares the shader's name, so a material without a shader, or with any other one, counts as no
// sky.
GlScreenPasses::Sky GlScreenPasses::SkyOf(const Material& material) {
    const Shader* shader = material.GetShader();
    if (!shader) return Sky::None;
    if (shader->Name() == kGradientSky) return Sky::Gradient;
    if (shader->Name() == kPanoramicSky) return Sky::Panoramic;
    return Sky::None;
}

void GlScreenPasses::DrawTriangle() {
    // The triangle must replace each pixel whatever the depth, blend or culling state was. Depth
    // writes are off so that it leaves the depth buffer alone.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Only the depth mask is put back, since a mask left off would also block later depth clears.
    // Depth test, blending and culling stay disabled, so the next draw has to set what it needs.
    glDepthMask(GL_TRUE);
}

// Draws into the framebuffer and viewport already bound. It ignores depth and covers everything
// there, so it belongs before the scene's geometry.
void GlScreenPasses::DrawSky(Sky sky, const CameraView& view) {
    if (sky == Sky::None || !view.skybox) return;
    const SkyProgram& p = sky == Sky::Gradient ? _gradient : _panoramic;
    // The glUniform calls below act on the program in use, so this has to come first.
    glUseProgram(p.program.id);
    const SkyRays rays = SkyRays::Of(view);
    // Three columns in GL's column order, so the shader computes right * x + up * y + forward. At
    // the centre of the screen x and y are 0 and the ray is exactly forward.
    const float m[9] = {rays.right.x, rays.right.y,   rays.right.z,   rays.up.x,     rays.up.y,
                        rays.up.z,    rays.forward.x, rays.forward.y, rays.forward.z};
    glUniformMatrix3fv(p.skyRay, 1, GL_FALSE, m);
    if (sky == Sky::Gradient) {
        const GradientSky s = GradientSky::Of(*view.skybox);
        SetColor(p.colors[0], s.sky);
        SetColor(p.colors[1], s.horizon);
        SetColor(p.colors[2], s.ground);
        glUniform1f(p.exponent, s.exponent);
        glUniform1f(p.exposure, s.exposure);
    } else {
        const PanoramicSky s = PanoramicSky::Of(*view.skybox);
        SetColor(p.program.color, s.tint);
        // Only points the sampler at unit 0; the caller must have bound the panorama there
        // beforehand.
        glUniform1i(p.program.mainTex, 0);
        glUniform1f(p.exposure, s.exposure);
        glUniform1f(p.rotation, s.rotationTurns);
    }
    DrawTriangle();
}

void GlScreenPasses::ApplyColorGrading(const ColorGrading& grading, unsigned framebuffer, const RectInt& viewport,
                                       bool floatTarget) {
    // An identity grading costs nothing and leaves the GL state untouched.
    if (grading.IsIdentity()) return;
    // The copy the pass reads: a texture of the viewport's size, remade only when that or the kind changes.
    if (!_copy || _copyWidth != viewport.width || _copyHeight != viewport.height || _copyFloat != floatTarget) {
        // The names are generated once and kept; a change of size or kind only gives the same
        // texture new storage.
        if (!_copy) glGenTextures(1, &_copy);
        if (!_copyFramebuffer) glGenFramebuffers(1, &_copyFramebuffer);
        glBindTexture(GL_TEXTURE_2D, _copy);
        // A float target gets a float copy, so values above 1 survive until grading; 8 bits per
        // channel would cut them off at 1.
        glTexImage2D(GL_TEXTURE_2D, 0, floatTarget ? GL_RGBA32F : GL_RGBA8, viewport.width, viewport.height, 0, GL_RGBA,
                     floatTarget ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
        // There is just one mip level, and the default minifying filter would make the texture
        // incomplete. 32-bit float textures also need nearest filtering in ES 3.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, _copyFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _copy, 0);
        _copyWidth = viewport.width;
        _copyHeight = viewport.height;
        _copyFloat = floatTarget;
    }
    // Scissoring also clips blits, and the copy starts at 0, 0. With a viewport starting at x =
    // 640, a scissor left there would keep a 640 pixel wide copy from being written.
    glDisable(GL_SCISSOR_TEST);
    // The copy is needed because a shader may not sample the image it is drawing into.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _copyFramebuffer);
    glBlitFramebuffer(viewport.x, viewport.y, viewport.x + viewport.width, viewport.y + viewport.height, 0, 0,
                      viewport.width, viewport.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    // Limits the pass to this viewport, so neighbouring ones in the same framebuffer keep their
    // pixels. The scissor test stays enabled afterwards.
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);

    const ColorGrading::Factors f = grading.ToFactors();
    glUseProgram(_grading.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _copy);
    glUniform1i(_grading.mainTex, 0);
    // Fragment coordinates count from the framebuffer's corner, while the copy counts from the
    // viewport's: at x = 100 in a viewport starting at 100, the shader fetches texel 0.
    glUniform2i(_origin, viewport.x, viewport.y);
    // Exposure applies first, then contrast around 0.5: a channel of 0.5 with exposure 2 and
    // contrast 1.5 becomes (1.0 - 0.5) * 1.5 + 0.5 = 1.25, before the filter multiplies it.
    glUniform1f(_exposureScale, f.exposureScale);
    glUniform1f(_contrastScale, f.contrastScale);
    glUniform3f(_filter, f.filter.r, f.filter.g, f.filter.b);
    // Zero skips the trip through HSV in the shader. A saturation scale of 0 gives grey at the
    // pixel's luma, and 1 keeps the colour.
    glUniform1f(_hueTurns, f.hueTurns);
    glUniform1f(_saturationScale, f.saturationScale);
    DrawTriangle();
}

}  // namespace engine::detail
