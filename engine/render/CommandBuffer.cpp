/*
 * Records rendering steps as closures and replays them in order. Each recording method captures
 * its arguments by value and hands a lambda to Add; Execute then calls the lambdas with one shared
 * Context, through which SetViewProjectionMatrices passes its matrices to later DrawMesh calls.
 * The render target and the culling state are read from RenderTexture and GL while running, not
 * from the Context.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void CommandBuffer::SetRenderTarget(std::shared_ptr<RenderTexture> target) {
    Add([target = std::move(target)](Context&) { RenderTexture::SetActive(target); });
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor) {
    // Copies the colour, since the caller's reference may be gone when the command runs.
    Add([=](Context&) { GL::Clear(clearDepth, clearColor, backgroundColor); });
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    Add([=](Context& c) {
        c.view = view;
        c.projection = projection;
    });
}

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                             int subMesh, int pass) {
    Add([mesh = std::move(mesh), matrix, material = std::move(material), subMesh, pass](Context& c) {
        // Checked at run time because either object can be destroyed after recording; the draw is
        // then skipped and the rest continues.
        if (IsNullOrDestroyed(mesh) || IsNullOrDestroyed(material)) return;
        if (!material->SetPass(pass) || subMesh < 0 || subMesh >= mesh->SubMeshCount()) return;
        // Applied right to left: object to world, world to view, view to clip.
        Graphics::Backend()->DrawMeshNow(*mesh, subMesh, c.projection * c.view * matrix, *material, pass,
                                         RenderTexture::Active().get(), GL::InvertCulling());
    });
}

void CommandBuffer::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> dest) {
    Add([source = std::move(source), dest = std::move(dest)](Context&) { Graphics::Blit(source, dest); });
}

void CommandBuffer::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> dest,
                         std::shared_ptr<Material> material, int pass) {
    Add([source = std::move(source), dest = std::move(dest), material = std::move(material), pass](Context&) {
        if (!IsNullOrDestroyed(material)) Graphics::Blit(source, dest, *material, pass);
    });
}

void CommandBuffer::Execute() const {
    // A fresh Context per run, so matrices from an earlier run never carry over.
    Context context;
    for (const auto& command : _commands) command(context);
}

}  // namespace engine
