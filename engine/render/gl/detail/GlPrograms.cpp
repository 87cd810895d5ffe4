/*
 * Holds the GLSL for the five built-in programs and turns stage bodies into linked GL programs. A
 * shared prelude for each stage declares the inputs, varyings and uniforms, and a short main is
 * appended to it, so bodies can be swapped without changing the interface. BuildGpuPrograms and
 * BuildGpuProgram both join these strings and pass them to Link, which compiles the two stages and
 * then looks up the uniform locations. Names in the preludes, the bodies and those lookups must
 * agree.
 */
#include "engine/render/gl/detail/GlPrograms.h"

#include <GLES3/gl31.h>

#include <vector>

namespace engine::detail {

namespace {

// Attribute slots match the mesh mirror's interleaved layout.
constexpr const char* kVertexCommon = R"(#version 310 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_clipFromObject;
uniform mat3 u_worldNormal;
uniform vec4 u_mainTexST;
out vec2 v_uv;
out vec2 v_rawUv;
out vec4 v_color;
out vec3 v_normal;
)";

// Texture coordinates are scaled by xy, then shifted by zw: 0.5 with scale 2 and offset 0.25 gives
// 1.25. The unscaled pair travels on in v_rawUv.
constexpr const char* kVertexMain = R"(
void main() {
    v_rawUv = a_uv;
    v_uv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
    v_color = a_color;
    v_normal = u_worldNormal * a_normal;
    gl_Position = u_clipFromObject * vec4(a_position, 1.0);
}
)";

// The version directive must be the very first text of the source, so the literal starts with it
// directly. ES fragment shaders have no default float precision, so one is declared. Lighting
// negates u_lightDir, which points the way the light travels: a light going (0, -1, 0) fully
// lights a normal of (0, 1, 0). A zero normal skips the division and receives ambient light only.
constexpr const char* kFragmentCommon = R"(#version 310 es
precision highp float;
in vec2 v_uv;
in vec2 v_rawUv;
in vec4 v_color;
in vec3 v_normal;
uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform vec3 u_lightDir;
uniform vec4 u_lightColor;
uniform vec4 u_ambient;
out vec4 o_color;
vec3 Lighting(vec3 normal) {
    float len = length(normal);
    vec3 n = len > 0.0 ? normal / len : vec3(0.0);
    return u_ambient.rgb + u_lightColor.rgb * max(dot(n, -u_lightDir), 0.0);
}
)";

// Light scales only the colour; alpha stays that of the texture times u_color.
constexpr const char* kLitMain = R"(
void main() {
    vec4 albedo = texture(u_mainTex, v_uv) * u_color;
    o_color = vec4(albedo.rgb * Lighting(v_normal), albedo.a);
}
)";
constexpr const char* kUnlitMain = R"(
void main() { o_color = texture(u_mainTex, v_uv) * u_color; }
)";
constexpr const char* kSpriteMain = R"(
void main() { o_color = texture(u_mainTex, v_uv) * u_color * v_color; }
)";
// Only the texture's alpha is used, as coverage; the colour comes from the uniform and the
// vertices.
constexpr const char* kTextMain = R"(
void main() { o_color = vec4(u_color.rgb * v_color.rgb, u_color.a * v_color.a * texture(u_mainTex, v_uv).a); }
)";
constexpr const char* kLineMain = R"(
void main() { o_color = u_color * v_color; }
)";
// On success the caller owns the shader object; on failure it is deleted, the handle is set to 0
// and error holds the log.
bool Compile(GLenum stage, const std::string& source, GLuint& shader, std::string& error) {
    shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is kept, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader did not compile: " + log.data();
    glDeleteShader(shader);
    shader = 0;
    return false;
}

// Writes to program only after a successful link, so a failure leaves the caller's entry as it
// was.
bool Link(const std::string& vertex, const std::string& fragment, GpuProgram& program, std::string& error) {
    GLuint vs = 0, fs = 0;
    if (!Compile(GL_VERTEX_SHADER, vertex, vs, error)) return false;
    if (!Compile(GL_FRAGMENT_SHADER, fragment, fs, error)) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Attached shaders are only marked here; GL frees them together with the program, so deleting
    // the program is enough later on.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        error = std::string("program did not link: ") + log;
        glDeleteProgram(id);
        return false;
    }
    program.id = id;
    // A uniform the linked program does not use, such as u_mainTex in the line body, gives -1. The
    // glUniform calls ignore that location, so callers may set it without a test.
    program.clipFromObject = glGetUniformLocation(id, "u_clipFromObject");
    program.worldNormal = glGetUniformLocation(id, "u_worldNormal");
    program.mainTexST = glGetUniformLocation(id, "u_mainTexST");
    program.color = glGetUniformLocation(id, "u_color");
    program.mainTex = glGetUniformLocation(id, "u_mainTex");
    program.lightDir = glGetUniformLocation(id, "u_lightDir");
    program.lightColor = glGetUniformLocation(id, "u_lightColor");
    program.ambient = glGetUniformLocation(id, "u_ambient");
    return true;
}

}  // namespace

bool BuildGpuPrograms(std::array<GpuProgram, static_cast<int>(GpuProgramKind::Count)>& programs, std::string& error) {
    const std::string vertex = std::string(kVertexCommon) + kVertexMain;
    struct Source {
        GpuProgramKind kind;
        const char* fragmentMain;
    };
    const Source sources[] = {{GpuProgramKind::Lit, kLitMain},
                              {GpuProgramKind::Unlit, kUnlitMain},
                              {GpuProgramKind::Sprite, kSpriteMain},
                              {GpuProgramKind::Text, kTextMain},
                              {GpuProgramKind::Line, kLineMain}};
    for (const Source& s : sources) {
        if (!Link(vertex, std::string(kFragmentCommon) + s.fragmentMain, programs[static_cast<int>(s.kind)], error)) {
            // One failure discards the programs already built, so the caller gets a full set or an
            // empty one.
            DeleteGpuPrograms(programs);
            return false;
        }
    }
    return true;
}

bool BuildGpuProgram(const std::string& vertexMain, const std::string& fragmentMain, GpuProgram& program,
                     std::string& error) {
    // The body must define main and must not repeat the version line or the prelude's
    // declarations.
    const std::string vertex = std::string(kVertexCommon) + (vertexMain.empty() ? kVertexMain : vertexMain.c_str());
    return Link(vertex, std::string(kFragmentCommon) + fragmentMain, program, error);
}

void DeleteGpuPrograms(std::array<GpuProgram, static_cast<int>(GpuProgramKind::Count)>& programs) {
    for (GpuProgram& p : programs) {
        if (p.id) glDeleteProgram(p.id);
        // Resetting the entry makes a second call harmless and drops locations that belonged to
        // the deleted program.
        p = GpuProgram{};
    }
}

}  // namespace engine::detail
