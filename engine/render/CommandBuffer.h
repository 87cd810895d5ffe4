#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

/// A recorded list of rendering commands, run in order by Graphics::ExecuteCommandBuffer (or a camera).
/// The buffer keeps the meshes, materials and textures it names alive until Clear; materials are read
/// when the buffer runs, not when the command was recorded.
class CommandBuffer {
public:
    /// State the commands share while the buffer runs.
    struct Context {
        Matrix4x4 view = Matrix4x4::Identity();
        Matrix4x4 projection = Matrix4x4::Identity();
    };

    /// An empty buffer.
    explicit CommandBuffer(std::string name = "CommandBuffer") : _name(std::move(name)) {}

    /// Name shown in logs.
    const std::string& Name() const { return _name; }
    /// Renames the buffer.
    void SetName(std::string name) { _name = std::move(name); }
    /// Number of recorded commands.
    int CommandCount() const { return static_cast<int>(_commands.size()); }
    /// Drops every command and the resources they held.
    void Clear() { _commands.clear(); }

    /// Makes a target active (null: the window).
    void SetRenderTarget(std::shared_ptr<RenderTexture> target);
    /// Clears the active target.
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor);
    /// Sets the view and projection that DrawMesh uses.
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    /// Draws a sub-mesh with a material pass into the active target.
    void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                  int subMesh = 0, int pass = 0);
    /// Copies source into dest.
    void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> dest);
    /// Runs a material's blit from source into dest.
    void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> dest, std::shared_ptr<Material> material,
              int pass = -1);
    /// Records any other step (compute dispatches, read-back requests) to run in order with the rest.
    void Add(std::function<void(Context&)> command) { _commands.push_back(std::move(command)); }

    /// Runs the commands in order.
    void Execute() const;

private:
    std::string _name;
    std::vector<std::function<void(Context&)>> _commands;
};

}  // namespace engine
