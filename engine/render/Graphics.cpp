#include "engine/render/Graphics.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/io/Log.h"
#include "engine/jobs/JobSystem.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/BlitSampler.h"

namespace engine {

namespace {
// Never destroyed: textures and meshes held by other statics tell the back end when they go, even at exit.
std::unique_ptr<IRenderBackend>& BackendSlot() {
    static auto* backend = new std::unique_ptr<IRenderBackend>(std::make_unique<NullRenderBackend>());
    return *backend;
}

// The copy's rows run on the job system from this many target texels on, in batches of about this many.
constexpr std::size_t kParallelCopyTexels = std::size_t{1} << 14;
constexpr int kCopyTexelsPerBatch = 2048;

void RunBlit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
             const Material& material, int pass, Vector2 scale, Vector2 offset) {
    RenderTexture::SetActive(dest);
    if (!dest || dest->IsDestroyed()) return;  // the window: nothing to keep on the CPU
    const Shader* shader = material.GetShader();
    if (!shader || !material.SetPass(pass < 0 ? 0 : pass)) return;
    // Blitting a texture onto itself reads from a snapshot, as the GPU would need a second buffer.
    std::shared_ptr<Texture> src = source && !source->IsDestroyed() ? source : nullptr;
    std::unique_ptr<RenderTexture> snapshot;
    if (src && src.get() == dest.get()) {
        snapshot = std::make_unique<RenderTexture>(dest->Descriptor());
        snapshot->EditPixels() = dest->CpuPixels();
    }
    const Texture* sampled = snapshot ? snapshot.get() : src.get();
    const ShaderProgram& program = shader->Program();
    auto& out = dest->EditPixels();
    const int w = out.Width(), h = out.Height();
    if (sampled) sampled->CpuPixels();  // bring GPU-newer pixels back here, not on a worker
    if (shader == Shader::Find("Hidden/BlitCopy") && sampled) {
        // The copy needs no material: a separable sampler gives Texture::Sample's bytes at memory speed.
        const detail::BlitSampler sampler(sampled->CpuPixels(), sampled->GetFilterMode(), sampled->WrapMode(), w, h,
                                          scale, offset);
        // Rows go to the job system from a 128² target on: this thread takes batches of rows as the workers do, so
        // a worker that wakes late costs nothing, and the copy reads its source rows through more cores' caches.
        if (sampler.IsIdentity() || static_cast<std::size_t>(w) * h < kParallelCopyTexels)
            sampler.Rows(out, 0, h);
        else
            JobSystem::ScheduleParallelForBatch(
                    h,
                    [&](std::size_t first, std::size_t count) {
                        sampler.Rows(out, static_cast<int>(first), static_cast<int>(count));
                    },
                    std::max<std::size_t>(1, kCopyTexelsPerBatch / std::max(w, 1)))
                    .Complete();
        return;
    }
    Material withSource(material);
    withSource.SetMainTexture(src);
    // The copy needs no material: sample directly and skip the per-texel function call.
    const bool plainCopy = shader == Shader::Find("Hidden/BlitCopy");
    DrawUniforms bound;
    if (program.bind) program.bind(withSource, bound);
    // Rows run in parallel on the job system: blit and fragment functions only read their inputs.
    auto rows = [&](std::size_t first, std::size_t count) {
        BlitInput blitIn;
        blitIn.source = sampled;
        blitIn.width = w;
        blitIn.height = h;
        FragmentInput fragIn;
        if (program.bind) fragIn.uniforms = &bound;
        for (std::size_t y = first; y < first + count; ++y) {
            for (int x = 0; x < w; ++x) {
                const Vector2 uv(((x + 0.5f) / w) * scale.x + offset.x, ((y + 0.5f) / h) * scale.y + offset.y);
                const int index = static_cast<int>(y) * w + x;
                if (plainCopy) {
                    out.Set(index, sampled ? sampled->Sample(uv.x, uv.y) : Color(0, 0, 0, 0));
                } else if (program.blit) {
                    blitIn.uv = uv;
                    out.Set(index, program.blit(blitIn, withSource));
                } else {
                    fragIn.uv = uv;
                    fragIn.pixel = Vector2(x + 0.5f, y + 0.5f);
                    out.Set(index, program.fragment(fragIn, withSource));
                }
            }
        }
    };
    if (!program.blit && !program.fragment) return;
    // Small targets stay on this thread: waking workers costs more than the texels.
    const std::size_t rowsPerBatch = std::max<std::size_t>(1, 2048 / std::max(w, 1));
    if (static_cast<std::size_t>(w) * h <= 4096)
        rows(0, h);
    else
        JobSystem::ScheduleParallelForBatch(h, rows, rowsPerBatch).Complete();
}

const Material& CopyMaterial() {
    static const Material material(Shader::Find("Hidden/BlitCopy"), "BlitCopy");
    return material;
}
}  // namespace

namespace {
int screenWidth = 1280, screenHeight = 720;
}  // namespace

int Graphics::ScreenWidth() { return screenWidth; }
int Graphics::ScreenHeight() { return screenHeight; }
void Graphics::SetScreenSize(int width, int height) {
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}

IRenderBackend* Graphics::Backend() { return BackendSlot().get(); }

std::unique_ptr<IRenderBackend> Graphics::SetBackend(std::unique_ptr<IRenderBackend> backend) {
    auto previous = std::move(BackendSlot());
    BackendSlot() = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    return previous;
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest) {
    RunBlit(source, dest, CopyMaterial(), 0, Vector2(1, 1), Vector2(0, 0));
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest, Vector2 scale,
                    Vector2 offset) {
    RunBlit(source, dest, CopyMaterial(), 0, scale, offset);
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                    const Material& material, int pass) {
    RunBlit(source, dest, material, pass, Vector2(1, 1), Vector2(0, 0));
}

namespace {
std::vector<FrameMesh>& FrameMeshQueue() {
    static std::vector<FrameMesh> queue;
    return queue;
}
}  // namespace

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                        int layer) {
    if (!mesh || !material) return;
    RenderSystem::EnsureInstalled();
    FrameMeshQueue().push_back({std::move(mesh), std::move(material), matrix, layer & 31});
}

const std::vector<FrameMesh>& Graphics::FrameMeshes() { return FrameMeshQueue(); }
void Graphics::ClearFrameMeshes() { FrameMeshQueue().clear(); }

bool Graphics::CopyTexture(const Texture& source, Texture& dest) {
    const auto& s = source.CpuPixels();
    if (s.Width() != dest.Width() || s.Height() != dest.Height() || s.Layout() != dest.CpuPixels().Layout() ||
        s.Depth() != dest.CpuPixels().Depth()) {
        Log::Error("Graphics.CopyTexture: \"" + source.Name() + "\" and \"" + dest.Name() +
                   "\" differ in size or format; use Blit to convert");
        return false;
    }
    dest.EditPixels().Bytes() = s.Bytes();
    return true;
}

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int subMesh) {
    int pass = 0;
    const Material* material = Material::CurrentPass(&pass);
    if (!material || mesh.IsDestroyed()) return;
    if (subMesh >= mesh.SubMeshCount()) return;
    const Matrix4x4 clip = GL::Projection() * GL::Modelview() * matrix;
    Backend()->DrawMeshNow(mesh, subMesh, clip, *material, pass, RenderTexture::Active().get(), GL::InvertCulling());
}

void Graphics::SetRenderTarget(std::shared_ptr<RenderTexture> target) { RenderTexture::SetActive(std::move(target)); }

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) { buffer.Execute(); }

namespace {
ColorSpace g_colorSpace = ColorSpace::Gamma;
}
ColorSpace Graphics::ActiveColorSpace() { return g_colorSpace; }
void Graphics::SetActiveColorSpace(ColorSpace space) { g_colorSpace = space; }

}  // namespace engine
