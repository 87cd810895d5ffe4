#include "engine/core/ScratchVector.h"
#include "engine/render/gl/GlesRenderBackend.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

#include "engine/io/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/DrawOrder.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/detail/ScreenPasses.h"
#include "engine/render/detail/SoftwareRasterizer.h"
#include "engine/render/gl/GlesShaders.h"
#include "engine/render/gl/detail/GlContext.h"
#include "engine/render/gl/detail/GlPrograms.h"
#include "engine/render/gl/detail/GlScreenPasses.h"

namespace engine {

namespace {

using detail::GpuProgram;
using detail::GpuProgramKind;

constexpr int kProgramCount = static_cast<int>(GpuProgramKind::Count);

// Decides whether a mirror is stored as 32-bit float or 8-bit RGBA; a texture that changes between
// the two groups needs a new mirror.
bool IsFloatLayout(PixelLayout l) { return l == PixelLayout::RGBAF || l == PixelLayout::RF || l == PixelLayout::RGF; }

// How an engine shader draws on the GPU.
struct ShaderBinding {
    // Also needed when a game pass is set: if the pass does not build, drawing falls back to this
    // program.
    GpuProgramKind kind = GpuProgramKind::Unlit;  // the built-in program, or the stand-in of a game pass
    const GlesShaderPass* pass = nullptr;         // the game's own program and pass, if any
    bool exact = false;                           // the GPU program is this shader's own (not a stand-in)
    bool textured = true;                         // samples "_MainTex"
    bool tinted = true;                           // multiplies by "_Color"
    bool blend = false;
    bool additive = false;  // with blend: adds instead of blending over
    bool cullBack = false;
};

// The passes the game registered, by shader name; a pass is never freed, so pointers to it stay valid while a
// back end draws with it even when it is replaced.
struct ShaderPassRegistry {
    std::unordered_map<std::string, std::shared_ptr<const GlesShaderPass>> passes;
    std::vector<std::shared_ptr<const GlesShaderPass>> retired;

    // One registry serves the whole process, so passes can be registered before a back end exists
    // and survive its replacement.
    static ShaderPassRegistry& Get() {
        static ShaderPassRegistry registry;
        return registry;
    }
    const GlesShaderPass* Find(std::string_view name) const {
        // This lookup runs for each item drawn; leaving early spares building a string key when no
        // pass is registered.
        if (passes.empty()) return nullptr;
        auto it = passes.find(std::string(name));
        return it == passes.end() ? nullptr : it->second.get();
    }
};

// Lit wins over blending, so a transparent lit shader keeps its lighting. The blend state itself
// comes from the binding and not from this choice.
GpuProgramKind StandIn(const ShaderProgram& p) {
    return p.lit ? GpuProgramKind::Lit : p.alphaBlend ? GpuProgramKind::Sprite : GpuProgramKind::Unlit;
}

// Maps a shader to its program and draw state, starting from the flags of its CPU program. Names
// are compared in order, so a pass registered under a built-in name replaces the built-in program.
ShaderBinding BindingOf(const Shader& shader) {
    const ShaderProgram& p = shader.Program();
    ShaderBinding b;
    b.blend = p.alphaBlend;
    b.additive = p.alphaBlend && p.additive;
    b.cullBack = p.cullBack;
    const std::string& n = shader.Name();
    b.exact = true;
    if (const GlesShaderPass* pass = ShaderPassRegistry::Get().Find(n)) {
        b.pass = pass;
        b.kind = StandIn(p);
        // The pass decides about blending in place of the shader's flag. Additive still comes from
        // the shader and takes effect only while blend is true.
        b.blend = pass->blend;
    } else if (n == "Standard") {
        b.kind = GpuProgramKind::Lit;
    } else if (n == "Unlit/Color") {
        b.kind = GpuProgramKind::Unlit;
        // Without a texture the white one is bound, so the tint alone gives the colour.
        b.textured = false;
    } else if (n == "Unlit/Texture" || n == "Unlit/Transparent") {
        b.kind = GpuProgramKind::Unlit;
        b.tinted = false;
    } else if (n == "Sprites/Default" || n == "UI/Default" || n == "Particles/Alpha Blended" ||
               n == "Particles/Additive") {
        b.kind = GpuProgramKind::Sprite;
    } else if (n == "GUI/Text Shader") {
        b.kind = GpuProgramKind::Text;
    } else if (n == GlesShaders::kLines) {
        b.kind = GpuProgramKind::Line;
    } else {
        b.exact = false;
        b.kind = StandIn(p);
    }
    return b;
}

// The GPU copy of one texture. The framebuffer and depth buffer exist only once the texture has
// been drawn into, and the version is that of the CPU pixels the copy corresponds to. It is a
// plain bundle of GL names without a destructor, so erasing one without DeleteTexture leaks them.
struct TextureMirror {
    GLuint texture = 0, framebuffer = 0, depth = 0;
    int width = 0, height = 0, depthBits = 0;
    bool isFloat = false;
    bool framebufferBroken = false;
    std::uint64_t version = 0;
    long lastUsedFrame = 0;
};

// The GPU copy of one mesh: all sub-meshes share its buffers and are drawn as index ranges. As
// with textures, the GL names must be released by DeleteMesh before the entry is erased.
struct MeshMirror {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    int vertexCount = 0, indexCount = 0;
    long lastUsedFrame = 0;
};

// Scene lighting for one camera.
struct Lighting {
    // The defaults apply when the scene has no directional light: black light and a grey ambient,
    // so the direction has no visible effect.
    Vector3 direction{0, 0, 1};
    Color color{0, 0, 0, 1};
    Color ambient{0.2f, 0.2f, 0.2f, 1};
};

// Repeat leaves the switch through break, so it shares the final return with any value outside the
// enum.
GLint GlWrap(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        case TextureWrapMode::Repeat:
            break;
    }
    return GL_REPEAT;
}

// A game pass's program as one back end built it.
struct PassProgram {
    const GlesShaderPass* pass = nullptr;  // the pass it was built from; another one under the name rebuilds it
    GpuProgram program;
    bool failed = false;
    std::unordered_map<std::string, GLint> uniforms;  // locations looked up so far

    // Looks a uniform up once and remembers the answer, including -1 for a name the program does
    // not have. Locations belong to one linked program, which is why ProgramOf replaces the whole
    // struct, cache included, when it rebuilds.
    GLint Location(std::string_view name) {
        auto it = uniforms.find(std::string(name));
        if (it == uniforms.end())
            it = uniforms.emplace(std::string(name), glGetUniformLocation(program.id, std::string(name).c_str())).first;
        return it->second;
    }
};

}  // namespace

// Owns the context and all GL objects made through it. References and pointers to the map entries
// are passed around while drawing; an unordered_map keeps them valid when others are inserted, but
// not when the entry itself is erased.
struct GlesRenderBackend::Impl {
    std::unique_ptr<detail::GlContext> context;
    std::array<GpuProgram, kProgramCount> programs{};
    detail::GlScreenPasses screenPasses;  // sky and colour grading
    GLuint whiteTexture = 0;
    bool floatLinear = false;
    std::string renderer;
    std::unordered_map<std::uint64_t, TextureMirror> textures;  // by asset id
    std::unordered_map<std::uint64_t, MeshMirror> meshes;       // by asset id
    std::unordered_map<std::string, PassProgram> passPrograms;  // by shader name
    long frame = 0;
    long uploads = 0, uploadedTexels = 0, meshUploads = 0, downloads = 0, drawCalls = 0;
    std::set<std::string> warned;
    std::vector<float> meshScratch;  // interleaved vertices of the mesh being uploaded

    // GL objects can be deleted only while their context is current, so it is made current first
    // and destroyed last. A back end whose context was never created has nothing to delete.
    ~Impl() {
        if (!context) return;
        context->MakeCurrent();
        for (auto& [_, m] : textures) DeleteTexture(m);
        for (auto& [_, m] : meshes) DeleteMesh(m);
        for (auto& [_, p] : passPrograms)
            if (p.program.id) glDeleteProgram(p.program.id);
        if (whiteTexture) glDeleteTextures(1, &whiteTexture);
        detail::DeleteGpuPrograms(programs);
        screenPasses.Delete();
        context.reset();
    }

    // The whole text is the key, so a message containing a texture or shader name appears once for
    // each name instead of every frame.
    void WarnOnce(const std::string& message) {
        if (warned.insert(message).second) Log::Warning(message);
    }

    // Resetting the struct zeroes the names, which makes a second call harmless.
    static void DeleteTexture(TextureMirror& m) {
        if (m.framebuffer) glDeleteFramebuffers(1, &m.framebuffer);
        if (m.depth) glDeleteRenderbuffers(1, &m.depth);
        if (m.texture) glDeleteTextures(1, &m.texture);
        m = TextureMirror{};
    }
    static void DeleteMesh(MeshMirror& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
        m = MeshMirror{};
    }

    // ---- textures ----

    // Uploads the CPU pixels; a mirror that holds the version the texture's changed region counts from gets only
    // that rectangle (glTexSubImage2D), so a brush stroke sends what it painted, not the texture.
    void Upload(const Texture& texture, TextureMirror& m, bool fresh) {
        const PixelBuffer& p = texture.CpuPixels();
        const int w = p.Width(), h = p.Height();
        RectInt r(0, 0, w, h);
        // If the mirror holds version 5 and the changed region counts from 5, the rectangle is
        // enough. A mirror still at version 4 has missed earlier changes outside that rectangle
        // and gets the full image.
        const bool partial = !fresh && m.version == texture.ChangedSince();
        if (partial) r = texture.ChangedRegion();
        glBindTexture(GL_TEXTURE_2D, m.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The row length tells GL how many texels to step from one source row to the next, which
        // lets a rectangle be sent straight out of the full image. It is set back to 0 so that
        // other uploads read tightly packed rows.
        auto send = [&](GLint internal, GLenum type, const void* data, int rowLength) {
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
            if (partial)
                glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, type, data);
            else
                glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, GL_RGBA, type, data);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        };
        // An empty changed region sends nothing, but the version below is still brought up to date
        // so the check does not repeat.
        if (r.width > 0 && r.height > 0) {
            if (p.Layout() == PixelLayout::RGBA8 && !m.isFloat) {
                // Points at the first texel of the rectangle. In an image 256 wide, a rectangle
                // starting at (10, 2) begins at byte (2 * 256 + 10) * 4 = 2088.
                const std::uint8_t* first = p.Bytes().data() + (static_cast<std::size_t>(r.y) * w + r.x) * 4;
                send(GL_RGBA8, GL_UNSIGNED_BYTE, first, w);
            } else if (m.isFloat) {
                // Float layouts with fewer channels are widened to RGBA here, so every float
                // mirror has the same GPU format and one upload path.
                std::vector<float> data(static_cast<std::size_t>(r.width) * r.height * 4);
                for (int y = 0; y < r.height; ++y)
                    for (int x = 0; x < r.width; ++x) {
                        const Color c = p.Get((r.y + y) * w + r.x + x);
                        float* o = data.data() + (static_cast<std::size_t>(y) * r.width + x) * 4;
                        o[0] = c.r, o[1] = c.g, o[2] = c.b, o[3] = c.a;
                    }
                send(GL_RGBA32F, GL_FLOAT, data.data(), r.width);
            } else {
                std::vector<std::uint8_t> data(static_cast<std::size_t>(r.width) * r.height * 4);
                for (int y = 0; y < r.height; ++y)
                    for (int x = 0; x < r.width; ++x) {
                        const Color c = p.Get((r.y + y) * w + r.x + x);
                        const float v[4] = {c.r, c.g, c.b, c.a};
                        std::uint8_t* o = data.data() + (static_cast<std::size_t>(y) * r.width + x) * 4;
                        // Clamps before scaling, because a value outside 0 to 1 would not fit a
                        // byte. 0.5 becomes 127.5 and rounds to 128.
                        for (int k = 0; k < 4; ++k)
                            o[k] = static_cast<std::uint8_t>(std::lround(std::clamp(v[k], 0.0f, 1.0f) * 255.0f));
                    }
                send(GL_RGBA8, GL_UNSIGNED_BYTE, data.data(), r.width);
            }
        }
        // The version and the region must be updated together: the next partial upload is valid
        // only if the region counts from the version stored here.
        m.version = texture.Version();
        texture.ClearChangedRegion();
        ++uploads;
        uploadedTexels += static_cast<long>(r.width) * r.height;
    }

    // The GPU mirror of a texture, made or refreshed from the CPU pixels as needed; null when it cannot be drawn.
    TextureMirror* Mirror(const Texture& texture) {
        if (texture.IsDestroyed()) return nullptr;
        if (texture.Dimension() != TextureDimension::Tex2D) {
            WarnOnce("GL ES back end: 3D texture \"" + texture.Name() + "\" is not drawn on the GPU");
            return nullptr;
        }
        auto it = textures.find(texture.Id());
        // When the GPU copy is the newer one, both the shape check and the upload further down are
        // skipped, so the older CPU pixels cannot overwrite what was drawn.
        if (it != textures.end() && !texture.IsGpuNewer()) {
            // A texture that changed shape gets a new GPU texture.
            TextureMirror& m = it->second;
            const PixelBuffer& p = texture.CpuPixels();
            const bool sameShape =
                    m.width == p.Width() && m.height == p.Height() && m.isFloat == IsFloatLayout(p.Layout());
            if (!sameShape) {
                DeleteTexture(m);
                textures.erase(it);
                it = textures.end();
            }
        }
        if (it == textures.end()) {
            const PixelBuffer& p = texture.CpuPixels();
            // An empty texture gets no mirror; callers then bind the white texture or give up on
            // the target.
            if (p.Width() < 1 || p.Height() < 1) return nullptr;
            TextureMirror m;
            m.width = p.Width();
            m.height = p.Height();
            m.isFloat = IsFloatLayout(p.Layout());
            glGenTextures(1, &m.texture);
            // Stored before uploading, because Upload writes the version into the struct it is
            // given and that has to be the entry in the map.
            it = textures.emplace(texture.Id(), m).first;
            Upload(texture, it->second, true);
        } else if (!texture.IsGpuNewer() && it->second.version != texture.Version()) {
            Upload(texture, it->second, false);
        }
        it->second.lastUsedFrame = frame;
        return &it->second;
    }

    // Binds a texture to a unit, or the white texture when there is none or it cannot be mirrored.
    // The unit is selected first because Mirror may upload, and that binds the texture to
    // whichever unit is active.
    void BindSampler(const Texture* texture, int unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        TextureMirror* m = texture ? Mirror(*texture) : nullptr;
        if (!m) {
            glBindTexture(GL_TEXTURE_2D, whiteTexture);
            return;
        }
        glBindTexture(GL_TEXTURE_2D, m->texture);
        // Float textures can be filtered linearly only with an extension. Without it GL treats the
        // texture as incomplete and samples black, so nearest filtering is used.
        const bool point = texture->GetFilterMode() == FilterMode::Point || (m->isFloat && !floatLinear);
        // Filter and wrap settings are applied on each bind, so a change to them shows without a
        // new upload. The filters avoid mipmaps because only level 0 is ever filled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture->WrapMode()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture->WrapMode()));
    }

    // Binds a render texture's framebuffer (made on first use) and sets the viewport to all of it.
    bool BindTarget(RenderTexture& target) {
        if (target.IsDestroyed()) return false;
        // Has to come before Mirror, which reads the target's size and layout.
        target.Create();
        TextureMirror* m = Mirror(target);
        // A framebuffer that failed once is not tried again, so the error below is logged once and
        // not on each draw.
        if (!m || m->framebufferBroken) return false;
        if (!m->framebuffer) {
            glGenFramebuffers(1, &m->framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, m->framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m->texture, 0);
            // The requested depth only decides whether there is a depth buffer; the storage is
            // 24-bit depth with 8-bit stencil in either case.
            m->depthBits = target.Depth();
            if (m->depthBits > 0) {
                glGenRenderbuffers(1, &m->depth);
                glBindRenderbuffer(GL_RENDERBUFFER, m->depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m->width, m->height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m->depth);
            }
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                m->framebufferBroken = true;
                Log::Error("GL ES back end: render texture \"" + target.Name() +
                           "\" cannot be drawn into on this GPU (framebuffer incomplete)");
                return false;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, m->framebuffer);
        glViewport(0, 0, m->width, m->height);
        return true;
    }

    // Binds the window, or returns false when there is none (offscreen runs draw only into textures).
    bool BindWindow(int& width, int& height) {
        if (!context->HasWindow()) return false;
        context->DrawableSize(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        // A window without area counts as no target, so callers skip the drawing.
        return width > 0 && height > 0;
    }

    // A null target means the window. The width and height are meaningful only when this returns
    // true.
    bool BindTargetOrWindow(RenderTexture* target, int& width, int& height) {
        if (!target) return BindWindow(width, height);
        if (!BindTarget(*target)) return false;
        width = target->Width();
        height = target->Height();
        return true;
    }

    void DrawnInto(RenderTexture* target) {
        // The window has no CPU copy to keep in step.
        if (!target) return;
        target->MarkGpuNewer();
        // The CPU copy did not change; remember its version so it is not uploaded over the drawing.
        if (auto it = textures.find(target->Id()); it != textures.end()) {
            it->second.version = target->Version();
            target->ClearChangedRegion();
        }
    }

    // ---- meshes ----

    MeshMirror* Mirror(const Mesh& mesh) {
        // A mesh without vertices or indices has nothing to draw, so no GL objects are made for
        // it.
        if (mesh.IsDestroyed() || mesh.VertexCount() == 0 || mesh.Indices().empty()) return nullptr;
        auto it = meshes.find(mesh.Id());
        if (it == meshes.end()) {
            MeshMirror m;
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
            it = meshes.emplace(mesh.Id(), m).first;
        }
        MeshMirror& m = it->second;
        m.lastUsedFrame = frame;
        // An unchanged mesh costs one comparison per draw; from here on the vertex and index data
        // are sent whole.
        if (m.version == mesh.Version()) return &m;
        // Interleaved position, normal, uv, colour: 12 floats a vertex.
        const int n = mesh.VertexCount();
        const auto& positions = mesh.Vertices();
        const auto& normals = mesh.Normals();
        const auto& colors = mesh.Colors();
        const auto& uvs = mesh.GetUVs3(0);
        // Kept between uploads: a mesh rebuilt every frame (particles, lines) is sent without an allocation.
        std::vector<float>& data = meshScratch;
        data.resize(static_cast<std::size_t>(n) * 12);
        for (int i = 0; i < n; ++i) {
            float* v = &data[static_cast<std::size_t>(i) * 12];
            v[0] = positions[i].x, v[1] = positions[i].y, v[2] = positions[i].z;
            // Normals, texture coordinates and colours may be missing or shorter than the
            // positions. The gaps become zero vectors and white, so a mesh without colours is not
            // darkened.
            const Vector3 nrm = i < static_cast<int>(normals.size()) ? normals[i] : Vector3::Zero();
            v[3] = nrm.x, v[4] = nrm.y, v[5] = nrm.z;
            const Vector3 uv = i < static_cast<int>(uvs.size()) ? uvs[i] : Vector3::Zero();
            v[6] = uv.x, v[7] = uv.y;
            const Color c = i < static_cast<int>(colors.size()) ? colors[i] : Color(1, 1, 1, 1);
            v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
        }
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = 12 * sizeof(float);
        // In floats: the texture coordinate starts at float 6, byte 24, of a 48 byte vertex. The
        // attribute numbers 0 to 3 have to match the inputs of the shader programs.
        const int sizes[4] = {3, 3, 2, 4}, offsets[4] = {0, 3, 6, 8};
        for (int a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(
                    a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                    reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsets[a] * sizeof(float))));
        }
        const auto& indices = mesh.Indices();
        // The index buffer binding is recorded in the bound vertex array, so it has to be made
        // while m.vao is bound. Binding another index buffer before the vertex array is released
        // below would replace it for this mesh.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        m.version = mesh.Version();
        m.vertexCount = n;
        m.indexCount = static_cast<int>(indices.size());
        ++meshUploads;
        return &m;
    }

    // ---- drawing ----

    // The program of a game pass, built on first use; null when it does not build (the shader draws with its
    // stand-in then).
    PassProgram* ProgramOf(const Shader& shader, const GlesShaderPass& pass) {
        PassProgram& own = passPrograms[shader.Name()];
        // Passes are compared by address. This is reliable because replaced passes are retired and
        // not freed, so a new pass cannot get the address of an old one.
        if (own.pass != &pass) {
            if (own.program.id) glDeleteProgram(own.program.id);
            own = PassProgram{};
            own.pass = &pass;
            std::string error;
            // A failure is kept together with the pass it came from, so a broken shader is not
            // compiled and logged again on each draw. Registering another pass under the name
            // tries again.
            own.failed = !detail::BuildGpuProgram(pass.vertexMain, pass.fragmentMain, own.program, error);
            if (own.failed)
                Log::Error("GL ES back end: the program of shader \"" + shader.Name() +
                           "\" did not build; it draws with a built-in one. " + error);
        }
        return own.failed ? nullptr : &own;
    }

    // What a game pass sets and draws through, for one sub-mesh.
    class PassContext final : public GlesPassContext {
    public:
        PassContext(Impl& impl, PassProgram& program, const Material& material, int count, const void* offset)
            : _impl(impl), _program(program), _material(material), _count(count), _offset(offset) {}
        const Material& GetMaterial() const override { return _material; }
        void SetFloat(std::string_view uniform, float value) override {
            // Setting a name the program lacks is harmless, as GL ignores location -1.
            glUniform1f(_program.Location(uniform), value);
        }
        void SetInt(std::string_view uniform, int value) override { glUniform1i(_program.Location(uniform), value); }
        void SetTexture(std::string_view uniform, const Texture* texture) override {
            const GLint location = _program.Location(uniform);
            // A uniform the program does not use takes no texture unit and causes no upload.
            if (location < 0) return;
            glUniform1i(location, _nextUnit);
            _impl.BindSampler(texture, _nextUnit);
            // Each call takes the next unit, even for a name already set. Units start over with
            // the next sub-mesh, since a new context is made for each draw.
            ++_nextUnit;
        }
        // May be called several times by one pass, for example with other uniforms in between;
        // each call is counted as a draw.
        void Draw() override {
            glDrawElements(GL_TRIANGLES, _count, GL_UNSIGNED_INT, _offset);
            ++_impl.drawCalls;
        }

    private:
        Impl& _impl;
        PassProgram& _program;
        const Material& _material;
        int _count;
        const void* _offset;
        int _nextUnit = 1;  // unit 0 holds the main texture
    };

    static std::shared_ptr<Texture> TextureOr(const Material& m, std::string_view name, std::string_view fallback) {
        auto t = m.GetTexture(name);
        return t ? t : m.GetTexture(fallback);
    }

    // Draws one sub-mesh with the current framebuffer, viewport and depth state.
    void Draw(const Mesh& mesh, int subMesh, const Matrix4x4& clipFromObject, const Matrix4x4& worldFromObject,
              const Material& material, const ShaderBinding& binding, const Lighting& lighting, bool invertCulling) {
        // Refreshing the mirror comes first, because an upload leaves no vertex array bound; the
        // mesh's own is bound just before drawing.
        MeshMirror* mirror = Mirror(mesh);
        if (!mirror) return;
        int first = 0, count = mirror->indexCount;
        if (subMesh >= 0) {
            const SubMeshDescriptor d = mesh.GetSubMesh(subMesh);
            first = d.indexStart;
            count = d.indexCount;
        }
        // The range is checked against the uploaded index count, so a sub-mesh that reaches past
        // it is skipped instead of making the GPU read beyond the buffer.
        if (count <= 0 || first < 0 || first + count > mirror->indexCount) return;
        PassProgram* own = binding.pass ? ProgramOf(*material.GetShader(), *binding.pass) : nullptr;
        const GpuProgram& p = own ? own->program : programs[static_cast<int>(binding.kind)];
        glUseProgram(p.id);
        glUniformMatrix4fv(p.clipFromObject, 1, GL_FALSE, clipFromObject.Data());
        // Normals need the inverse transpose to stay perpendicular to surfaces under uneven
        // scaling. With a scale of (2, 1, 1) a normal's x is multiplied by 0.5 where positions are
        // multiplied by 2.
        const Matrix4x4 normalMatrix = worldFromObject.Inverse().Transpose();
        // The upper 3 x 3 part, column by column, as GL expects with transposition off.
        const float n3[9] = {normalMatrix.m00, normalMatrix.m10, normalMatrix.m20, normalMatrix.m01, normalMatrix.m11,
                             normalMatrix.m21, normalMatrix.m02, normalMatrix.m12, normalMatrix.m22};
        glUniformMatrix3fv(p.worldNormal, 1, GL_FALSE, n3);

        // Game passes are exact too, so a pass on a lit shader also gets the \"_BaseMap\" and
        // \"_BaseColor\" fallbacks below.
        const bool standard = binding.kind == GpuProgramKind::Lit && binding.exact;
        std::string_view texName = "_MainTex";
        std::shared_ptr<Texture> main = binding.textured ? material.GetTexture("_MainTex") : nullptr;
        // The name changes along with the texture, so scale and offset are read from the property
        // that supplied the image.
        if (!main && binding.textured && standard && material.GetTexture("_BaseMap")) {
            texName = "_BaseMap";
            main = material.GetTexture("_BaseMap");
        }
        const Vector2 scale = material.GetTextureScale(texName), offset = material.GetTextureOffset(texName);
        glUniform4f(p.mainTexST, scale.x, scale.y, offset.x, offset.y);
        Color tint(1, 1, 1, 1);
        // \"_Color\" wins when both colours are set; with neither, or when the shader is not
        // tinted, white leaves the result unchanged.
        if (binding.tinted) {
            if (material.HasProperty("_Color"))
                tint = material.GetColor("_Color");
            else if (standard && material.HasProperty("_BaseColor"))
                tint = material.GetColor("_BaseColor");
        }
        glUniform4f(p.color, tint.r, tint.g, tint.b, tint.a);
        glUniform3f(p.lightDir, lighting.direction.x, lighting.direction.y, lighting.direction.z);
        glUniform4f(p.lightColor, lighting.color.r, lighting.color.g, lighting.color.b, 1.0f);
        glUniform4f(p.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b, 1.0f);
        glUniform1i(p.mainTex, 0);
        // A null texture binds white, so the sampler has something valid to read.
        BindSampler(main.get(), 0);

        if (binding.blend && binding.additive) {
            // The target keeps its alpha, as the CPU rasteriser's additive blend does.
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else if (binding.blend) {
            glEnable(GL_BLEND);
            // Alpha uses a source factor of one, matching the CPU blend. Source alpha 0.5 over an
            // opaque target gives 0.5 + 0.5 = 1; with the colour factors it would be 0.25 + 0.5 =
            // 0.75, and the target would turn translucent.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        if (binding.cullBack) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // Meshes wind clockwise as seen from the front; a mirrored draw swaps that.
        glFrontFace(invertCulling ? GL_CCW : GL_CW);

        glBindVertexArray(mirror->vao);
        // With an index buffer bound, GL takes this pointer as a byte offset: first = 6 becomes
        // 24.
        const void* offsetBytes =
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t));
        if (own) {
            PassContext passContext(*this, *own, material, count, offsetBytes);
            // The callback is game code. A standard exception is turned into a warning, so the
            // vertex array is still released and the remaining items are drawn.
            try {
                if (binding.pass->draw) {
                    binding.pass->draw(passContext);
                } else {
                    passContext.Draw();
                }
            } catch (const std::exception& e) {
                WarnOnce("GL ES back end: the pass of shader \"" + material.GetShader()->Name() +
                         "\" failed: " + e.what());
            }
        } else {
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offsetBytes);
            ++drawCalls;
        }
        glBindVertexArray(0);
    }

    // ---- full-screen passes ----

    // The scene's sky behind everything, or the background colour (already cleared) when the GPU has no program
    // for its shader.
    void DrawSky(const CameraView& view) {
        // Needs a sky material to be set; RenderCamera checks that before calling.
        const detail::GlScreenPasses::Sky sky = detail::GlScreenPasses::SkyOf(*view.skybox);
        if (sky == detail::GlScreenPasses::Sky::None) {
            WarnOnce("GL ES back end: the sky shader \"" + view.skybox->GetShader()->Name() +
                     "\" has no GPU program; cameras clear to their background colour");
            return;
        }
        // The panorama goes into unit 0, and a missing one becomes white, as in the CPU version of
        // this sky.
        if (sky == detail::GlScreenPasses::Sky::Panoramic) BindSampler(view.skybox->MainTexture().get(), 0);
        screenPasses.DrawSky(sky, view);
        ++drawCalls;
    }

    // Grades a part of the bound target (or window) inside it.
    void Grade(const ColorGrading& grading, RenderTexture* target, const RectInt& viewport) {
        // Framebuffer 0 is the window and keeps isFloat false. A target that was never bound for
        // drawing has no framebuffer, and there is nothing to grade.
        unsigned framebuffer = 0;
        bool isFloat = false;
        if (target) {
            auto it = textures.find(target->Id());
            if (it == textures.end() || !it->second.framebuffer) return;
            framebuffer = it->second.framebuffer;
            isFloat = it->second.isFloat;
        }
        screenPasses.ApplyColorGrading(grading, framebuffer, viewport, isFloat);
        ++drawCalls;
    }

    // Reads until no error is left, because GL can hold more than one. The text names only the
    // stretch of work, as the error may come from any call since the last check.
    void CheckErrors(const char* where) {
        for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%04X", e);
            WarnOnce(std::string("GL ES back end: GL error ") + code + " in " + where);
        }
    }

    // Drops mirrors that have not been used for a while and that hold nothing the CPU lacks.
    void CollectIdle() {
        // Measured in frames. BeginFrame looks every 120 frames, so a mirror goes between 601 and
        // 720 frames after its last use; if it is drawn again later, it is simply uploaded anew.
        constexpr long kIdleFrames = 600;
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsedFrame > kIdleFrames) {
                DeleteMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            // Textures with a framebuffer are kept however old they are, since what was drawn into
            // them may exist nowhere else.
            if (frame - it->second.lastUsedFrame > kIdleFrames && !it->second.framebuffer) {
                DeleteTexture(it->second);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlesRenderBackend::GlesRenderBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here, where Impl is complete, because destroying the unique_ptr needs its full
// definition.
GlesRenderBackend::~GlesRenderBackend() = default;

// Builds a back end in order: context, version check, extensions, programs, white texture. At any
// failure the partly built Impl is destroyed on return and releases what it had created; the
// reason goes to error if one was passed.
std::unique_ptr<GlesRenderBackend> GlesRenderBackend::Create(const GlesOptions& options, std::string* error) {
    std::string why;
    auto impl = std::make_unique<Impl>();
    impl->context = options.window
                            ? detail::GlContext::CreateWindowed(options.width, options.height, options.title, why)
                            : detail::GlContext::CreateOffscreen(why);
    auto fail = [&](std::string message) -> std::unique_ptr<GlesRenderBackend> {
        if (error) *error = "OpenGL ES 3.1 is not available: " + message;
        return nullptr;
    };
    if (!impl->context) return fail(why);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Packs the version into one number: 3.1 becomes 31 and passes, 3.0 becomes 30 and is refused.
    if (!version || major * 10 + minor < 31)
        return fail(std::string("the context is ") + (version ? version : "unknown"));
    if (const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) impl->renderer = renderer;
    GLint extensionCount = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensionCount);
    bool floatTargets = false;
    for (GLint i = 0; i < extensionCount; ++i) {
        const std::string_view e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e == "GL_OES_texture_float_linear") impl->floatLinear = true;
        if (e == "GL_EXT_color_buffer_float") floatTargets = true;
    }
    // Only a warning, since everything else still works; BindTarget reports the particular texture
    // if its framebuffer turns out incomplete.
    if (!floatTargets) Log::Warning("GL ES back end: float render textures cannot be drawn into on " + impl->renderer);
    if (!detail::BuildGpuPrograms(impl->programs, why) || !impl->screenPasses.Build(why)) return fail(why);
    // One white texel stands in for missing textures; multiplying by it leaves the tint and vertex
    // colour as they are.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &impl->whiteTexture);
    glBindTexture(GL_TEXTURE_2D, impl->whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Set once for all read-backs, which expect rows without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GlesShaders::Register();
    if (impl->context->HasWindow()) {
        int w = 0, h = 0;
        impl->context->DrawableSize(w, h);
        Graphics::SetScreenSize(w, h);
    }
    return std::unique_ptr<GlesRenderBackend>(new GlesRenderBackend(std::move(impl)));
}

bool GlesRenderBackend::Install(const GlesOptions& options) {
    std::string error;
    auto backend = Create(options, &error);
    // On failure the current back end is left in place, because the new one is handed over only
    // after it was fully created.
    if (!backend) {
        Log::Error(error + "; drawing stays on the null back end");
        return false;
    }
    Log::Info("Rendering with OpenGL ES on " + backend->RendererName());
    Graphics::SetBackend(std::move(backend));
    return true;
}

// Adds or replaces the pass for a shader name. Back ends notice the new address at their next draw
// and rebuild the program.
void GlesRenderBackend::RegisterShaderPass(std::string shaderName, GlesShaderPass pass) {
    auto& registry = ShaderPassRegistry::Get();
    auto& slot = registry.passes[std::move(shaderName)];
    // The old pass moves to the retired list, as PassProgram entries and bindings may still point
    // to it. The list is not emptied, so each replacement keeps its pass in memory.
    if (slot) registry.retired.push_back(std::move(slot));
    slot = std::make_shared<const GlesShaderPass>(std::move(pass));
}

bool GlesRenderBackend::UnregisterShaderPass(std::string_view shaderName) {
    auto& registry = ShaderPassRegistry::Get();
    auto it = registry.passes.find(std::string(shaderName));
    if (it == registry.passes.end()) return false;
    registry.retired.push_back(std::move(it->second));
    registry.passes.erase(it);
    return true;
}

const GlesShaderPass* GlesRenderBackend::FindShaderPass(std::string_view shaderName) {
    return ShaderPassRegistry::Get().Find(shaderName);
}

bool GlesRenderBackend::HasWindow() const { return _impl->context->HasWindow(); }
const std::string& GlesRenderBackend::RendererName() const { return _impl->renderer; }
// This counter and the ones below run from the creation of the back end and are not reset per
// frame, so a per-frame figure is the difference of two readings.
long GlesRenderBackend::TextureUploadCount() const { return _impl->uploads; }
long GlesRenderBackend::UploadedTexelCount() const { return _impl->uploadedTexels; }
long GlesRenderBackend::MeshUploadCount() const { return _impl->meshUploads; }
long GlesRenderBackend::DownloadCount() const { return _impl->downloads; }
long GlesRenderBackend::DrawCallCount() const { return _impl->drawCalls; }

void GlesRenderBackend::BeginFrame() {
    _impl->context->MakeCurrent();
    ++_impl->frame;
    // Sweeping now and then is enough, as the idle limit is much longer than this interval.
    if (_impl->frame % 120 == 0) _impl->CollectIdle();
}

// Errors are collected before presenting. Offscreen back ends stop there, having nothing to show.
void GlesRenderBackend::EndFrame() {
    _impl->CheckErrors("a frame");
    if (!_impl->context->HasWindow()) return;
    _impl->context->Present();
    int w = 0, h = 0;
    _impl->context->DrawableSize(w, h);
    // The screen size is set only when it really changed, and a window without area keeps the last
    // usable size.
    if (w > 0 && h > 0 && (w != Graphics::ScreenWidth() || h != Graphics::ScreenHeight()))
        Graphics::SetScreenSize(w, h);
}

void GlesRenderBackend::RenderCamera(const CameraView& view, const std::vector<DrawItem>& items,
                                     const std::vector<LightView>& lights, RenderTexture* target) {
    Impl& g = *_impl;
    g.context->MakeCurrent();
    int width = 0, height = 0;
    if (!g.BindTargetOrWindow(target, width, height)) return;
    const RectInt viewport = detail::ViewportPixels(view.viewport, width, height);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // glClear ignores the viewport but obeys the scissor, so without this a camera covering half
    // the target would erase the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    const bool clearColor =
            view.clearFlags == CameraClearFlags::SolidColor || view.clearFlags == CameraClearFlags::Skybox;
    const bool clearDepth = view.clearFlags != CameraClearFlags::Nothing;
    // Clearing obeys the write masks as well. A transparent item drawn earlier may have left depth
    // writes off, and the depth buffer would then not be cleared.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (clearColor) {
        const Color& c = view.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
    }
    glClear((clearColor ? GL_COLOR_BUFFER_BIT : 0) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
    // Drawn after clearing and before the items, so they cover it.
    if (view.clearFlags == CameraClearFlags::Skybox && view.skybox) g.DrawSky(view);

    Lighting lighting;
    lighting.ambient = view.ambientLight;
    // Only the first directional light in the list counts; other kinds and further directional
    // lights do not affect the GPU programs.
    for (const LightView& l : lights)
        if (l.type == LightType::Directional) {
            lighting.direction = l.direction.Normalized();
            // Intensity is folded into the colour without clamping, so a bright light may exceed
            // 1.
            lighting.color = Color(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 1);
            break;
        }

    ScratchVector<const DrawItem*> order;
    detail::DrawOrder(view, items, *order);

    // The window is taken to have a depth buffer; a render texture has one only if it asked for
    // it.
    const bool hasDepth = !target || target->Depth() > 0;
    const Matrix4x4 clipFromWorld = view.projection * view.worldToCamera;
    for (const DrawItem* drawn : *order) {
        const DrawItem& item = *drawn;
        const ShaderBinding binding = BindingOf(*item.material->GetShader());
        if (hasDepth) {
            glEnable(GL_DEPTH_TEST);
            // Equal depth passes, so an item drawn later over the same surface shows.
            glDepthFunc(GL_LEQUAL);
            // Blended items are tested against depth but do not store it, so they cannot hide
            // something drawn behind them afterwards.
            glDepthMask(binding.blend ? GL_FALSE : GL_TRUE);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        g.Draw(*item.mesh, item.subMesh, clipFromWorld * item.localToWorld, item.localToWorld, *item.material, binding,
               lighting, false);
    }
    // Grading works on actual pixels, so it gets the part inside the target and is skipped when
    // that is empty. It comes after the last item so that the whole picture is graded.
    const RectInt graded = detail::InsideTarget(viewport, width, height);
    if (!view.colorGrading.IsIdentity() && graded.width > 0 && graded.height > 0)
        g.Grade(view.colorGrading, target, graded);
    // The scissor is switched off and depth writes are switched on again, so the next user of the
    // context does not inherit this camera's limits.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Comes last, once the target holds the finished picture, and tells the CPU side that its
    // pixels are out of date.
    g.DrawnInto(target);
}

void GlesRenderBackend::DrawMeshNow(const Mesh& mesh, int subMesh, const Matrix4x4& clipFromObject,
                                    const Material& material, int /*pass*/, RenderTexture* target, bool invertCulling) {
    Impl& g = *_impl;
    g.context->MakeCurrent();
    const Shader* shader = material.GetShader();
    if (!shader || mesh.IsDestroyed()) return;
    const ShaderBinding binding = BindingOf(*shader);
    // Checked before binding anything, since this path draws with no GL target. With a null target
    // it draws nothing, because the window has no CPU pixels.
    if (!binding.exact && shader->Program().fragment) {
        // The shader exists only as a C++ function: run it on the CPU pixels (brought back first if need be).
        if (target && !target->IsDestroyed())
            detail::RasterizeMesh(target->EditPixels(), mesh, subMesh, clipFromObject, material, invertCulling);
        return;
    }
    int width = 0, height = 0;
    if (!g.BindTargetOrWindow(target, width, height)) return;
    // Immediate draws cover the whole target in call order, unaffected by depth or by a camera's
    // rectangle.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Immediate draws carry no scene lights: lit shaders show their albedo, as on the CPU.
    Lighting flat;
    // White ambient and black light make the lighting factor one everywhere, so the normals do not
    // matter and the identity matrix is enough.
    flat.color = Color(0, 0, 0, 1);
    flat.ambient = Color(1, 1, 1, 1);
    g.Draw(mesh, subMesh, clipFromObject, Matrix4x4::Identity(), material, binding, flat, invertCulling);
    g.DrawnInto(target);
}

void GlesRenderBackend::Clear(RenderTexture* target, bool clearDepth, bool clearColor, const Color& color) {
    Impl& g = *_impl;
    g.context->MakeCurrent();
    // With nothing to clear the target is not touched, and so not marked as newer on the GPU
    // either.
    if (!clearDepth && !clearColor) return;
    int width = 0, height = 0;
    if (!g.BindTargetOrWindow(target, width, height)) return;
    // A leftover scissor or write mask would limit the clear, so all of them are opened first.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear((clearColor ? GL_COLOR_BUFFER_BIT : 0) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
    g.DrawnInto(target);
}

// Copies what was drawn into a texture back to its CPU pixels. Only textures with a framebuffer
// are read, since others were just uploaded from the CPU and hold nothing new.
void GlesRenderBackend::DownloadTexture(Texture& texture) {
    Impl& g = *_impl;
    auto it = g.textures.find(texture.Id());
    if (it == g.textures.end() || !it->second.framebuffer || texture.IsDestroyed()) return;
    TextureMirror& m = it->second;
    g.context->MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
    PixelBuffer& p = texture.EditPixels();
    // If the CPU side has been given another size, the pixels no longer correspond and are left
    // alone; reading anyway could write past the buffer.
    if (p.Width() != m.width || p.Height() != m.height) return;
    const int n = m.width * m.height;
    if (m.isFloat) {
        std::vector<float> data(static_cast<std::size_t>(n) * 4);
        glReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_FLOAT, data.data());
        for (int i = 0; i < n; ++i) p.Set(i, Color(data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]));
    } else if (p.Layout() == PixelLayout::RGBA8) {
        // The stored layout matches what GL returns, four bytes per pixel with the bottom row
        // first, so the pixels are read in place.
        glReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_UNSIGNED_BYTE, p.Bytes().data());
    } else {
        std::vector<std::uint8_t> data(static_cast<std::size_t>(n) * 4);
        glReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
        constexpr float k = 1.0f / 255.0f;
        // Other layouts go through a temporary RGBA image, and Set keeps just the channels the
        // layout has. A byte of 255 becomes 1.
        for (int i = 0; i < n; ++i)
            p.Set(i, Color(data[i * 4] * k, data[i * 4 + 1] * k, data[i * 4 + 2] * k, data[i * 4 + 3] * k));
    }
    // Both copies are equal now. Recording the version keeps the next draw from uploading the
    // pixels that were just read.
    m.version = texture.Version();
    texture.ClearChangedRegion();
    ++g.downloads;
    g.CheckErrors("a read-back");
}

// Frees the GPU copy at once. Anything drawn into it and not downloaded is lost; if the texture is
// used again, a new mirror is made from the CPU pixels.
void GlesRenderBackend::ReleaseTexture(Texture& texture) {
    auto it = _impl->textures.find(texture.Id());
    if (it == _impl->textures.end()) return;
    _impl->context->MakeCurrent();
    Impl::DeleteTexture(it->second);
    _impl->textures.erase(it);
}

// An unknown mesh is ignored, so it may be called for one that was never drawn. The context is
// made current first because deleting needs it.
void GlesRenderBackend::ReleaseMesh(const Mesh& mesh) {
    auto it = _impl->meshes.find(mesh.Id());
    if (it == _impl->meshes.end()) return;
    _impl->context->MakeCurrent();
    Impl::DeleteMesh(it->second);
    _impl->meshes.erase(it);
}

}  // namespace engine
