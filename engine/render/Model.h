#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class Mesh;

/// The meshes of one model file (glTF 2.0, ".gltf" with its buffers or binary ".glb"), each under the name the file
/// gives it. Meshes keep their own space: node transforms of the file are not applied, so one mesh per part
/// (head, chair seat ...) is placed by the scene object that draws it.
///
/// glTF is right-handed with +Y up and +Z to the front; the engine is left-handed with the same up and front, so the
/// import mirrors X (positions and normals), which keeps the picture, and swaps two corners of every triangle, since
/// front faces are counter-clockwise in glTF and clockwise here. Texture coordinates start at the top left in
/// glTF and at the bottom left here: v becomes 1 - v. Every primitive of a glTF mesh becomes one sub-mesh.
///
/// Every glTF animation becomes an AnimationClip of its translation, rotation and scale channels (morph weights
/// are not read), mirrored the same way. A channel names its node by the path of node names below the file's
/// root node ("Head/Hair"); a channel of a root node moves the animator's own object.
class Model {
public:
    /// One mesh of the file.
    struct Entry {
        std::string name;            ///< the glTF mesh name ("mesh<N>" when the file gives none)
        std::shared_ptr<Mesh> mesh;  ///< named "<model name>:<mesh name>"
    };

    /// Reads a model file; null with the reason in error when it cannot be read, has a broken mesh or animation, or
    /// holds neither.
    /// Buffers the file names are read from its own folder or below it, by the resource-name rule; the file, each
    /// of those buffers and every accessor stay within the size cap and the bytes the file holds. Never throws.
    static std::shared_ptr<Model> Load(const std::filesystem::path& file, std::string name, std::string& error);
    /// The largest model or buffer file read, in bytes (64 MiB by default; data URIs are inside the file).
    static std::size_t MaxFileBytes();
    /// Sets the cap (fuzzing lowers it).
    static void SetMaxFileBytes(std::size_t bytes);

    /// The resource name it was loaded under ("Meshes/Salon").
    const std::string& Name() const { return _name; }
    /// Every mesh, in file order.
    const std::vector<Entry>& Meshes() const { return _meshes; }
    /// The mesh of a name, or null.
    std::shared_ptr<Mesh> FindMesh(std::string_view meshName) const;
    /// Every animation, in file order (named "animation<N>" when the file gives no name).
    const std::vector<std::shared_ptr<const AnimationClip>>& Animations() const { return _animations; }
    /// The animation of a name, or null.
    std::shared_ptr<const AnimationClip> FindAnimation(std::string_view clipName) const;

private:
    static std::shared_ptr<Model> Read(const std::filesystem::path& file, std::string name, std::string& error);

    std::string _name;
    std::vector<Entry> _meshes;
    std::vector<std::shared_ptr<const AnimationClip>> _animations;
};

}  // namespace engine
