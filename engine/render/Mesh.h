#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderAsset.h"

namespace engine {

/// Width of the stored triangle indices; 16-bit meshes hold at most 65,536 vertices.
enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

/// One index range of a mesh, drawn with its own material slot.
struct SubMeshDescriptor {
    int indexStart = 0;  ///< first index in the shared index list
    int indexCount = 0;  ///< number of indices (a multiple of 3 for triangles)
};

class Mesh;

/// One mesh placed into a combined mesh.
struct CombineInstance {
    const Mesh* mesh = nullptr;                   ///< source, read during the call only
    int subMeshIndex = 0;                         ///< which sub-mesh of the source to take
    Matrix4x4 transform = Matrix4x4::Identity();  ///< placed by this matrix when matrices are used
};

/// Triangle mesh data held on the CPU; back ends mirror it when Version() changes.
class Mesh : public RenderAsset {
public:
    /// Highest number of texture-coordinate channels.
    static constexpr int kMaxUVChannels = 8;

    /// An empty mesh.
    explicit Mesh(std::string name = "Mesh");
    ~Mesh() override;
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    /// Positions in object space.
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    /// Replaces the positions; per-vertex arrays of another length are dropped on the next index set.
    void SetVertices(std::vector<Vector3> vertices);
    /// As SetVertices, copying into the mesh's own storage: a mesh rebuilt every frame with the same vertex count
    /// allocates nothing.
    void CopyVertices(std::span<const Vector3> vertices);
    /// Gives CopyGeometry room for this many vertices and triangle indices, so geometry that grows up to them
    /// allocates nothing on the way.
    void ReserveGeometry(std::size_t vertexCount, std::size_t indexCount);
    /// Replaces the whole mesh with one sub-mesh of these vertices, channel-0 texture coordinates, colours and
    /// triangle indices (the normals and other arrays go), copied into the mesh's own storage: geometry rebuilt
    /// every frame at a steady size allocates nothing. Switches to 32-bit indices when the vertices need them;
    /// throws when the lengths differ or an index lies outside the vertices.
    void CopyGeometry(std::span<const Vector3> vertices, std::span<const Vector2> uvs, std::span<const Color> colors,
                      std::span<const std::uint32_t> indices);
    /// Number of vertices.
    int VertexCount() const { return static_cast<int>(_vertices.size()); }

    /// Normals, one per vertex or empty.
    const std::vector<Vector3>& Normals() const { return _normals; }
    /// Replaces the normals; the count must be 0 or the vertex count.
    void SetNormals(std::vector<Vector3> normals);
    /// As SetNormals, copying into the mesh's own storage (no allocation at an unchanged count).
    void CopyNormals(std::span<const Vector3> normals);
    /// Tangents (w is the bitangent sign), one per vertex or empty.
    const std::vector<Vector4>& Tangents() const { return _tangents; }
    /// Replaces the tangents; the count must be 0 or the vertex count.
    void SetTangents(std::vector<Vector4> tangents);
    /// Vertex colours, one per vertex or empty.
    const std::vector<Color>& Colors() const { return _colors; }
    /// Replaces the vertex colours; the count must be 0 or the vertex count.
    void SetColors(std::vector<Color> colors);

    /// Texture coordinates of channel 0 as 2-component values.
    std::vector<Vector2> UV() const { return GetUVs2(0); }
    /// Sets channel 0 from 2-component values.
    void SetUV(std::vector<Vector2> uv) { SetUVs(0, std::move(uv)); }
    /// Sets a channel (0..7) from 2-component values.
    void SetUVs(int channel, std::vector<Vector2> uvs);
    /// As SetUVs, copying into the mesh's own storage (no allocation at an unchanged count).
    void CopyUVs(int channel, std::span<const Vector2> uvs);
    /// Sets a channel (0..7) from 3-component values.
    void SetUVs(int channel, std::vector<Vector3> uvs);
    /// A channel as 2-component values (z dropped); empty when unset.
    std::vector<Vector2> GetUVs2(int channel) const;
    /// A channel as 3-component values (z = 0 for 2-component channels); empty when unset.
    const std::vector<Vector3>& GetUVs3(int channel) const;
    /// 2 or 3 for a set channel, 0 for an unset one.
    int UVDimension(int channel) const;

    /// Width of the stored indices.
    IndexFormat GetIndexFormat() const { return _indexFormat; }
    /// Changes the index width; throws when the mesh has more vertices than 16-bit indices reach.
    void SetIndexFormat(IndexFormat format);

    /// Number of sub-meshes (at least 1).
    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    /// Resizes the sub-mesh list; new ones are empty, dropped ones lose their indices.
    void SetSubMeshCount(int count);
    /// Index range of a sub-mesh.
    SubMeshDescriptor GetSubMesh(int subMesh) const;
    /// Triangle indices of every sub-mesh, in sub-mesh order.
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    /// All triangle indices as ints, in sub-mesh order.
    std::vector<int> Triangles() const;
    /// Replaces all indices with one sub-mesh.
    void SetTriangles(const std::vector<int>& triangles) { SetTriangles(triangles, 0); }
    /// Replaces the indices of one sub-mesh; throws on an index outside the vertices or past 16-bit reach.
    void SetTriangles(const std::vector<int>& triangles, int subMesh);
    /// Indices of one sub-mesh.
    std::vector<int> GetTriangles(int subMesh) const;
    /// Number of triangles over all sub-meshes.
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }

    /// Object-space box around the vertices as last recalculated or set.
    const Bounds& GetBounds() const { return _bounds; }
    /// Overrides the bounds.
    void SetBounds(const Bounds& bounds) {
        _bounds = bounds;
        Touch();
    }
    /// Fits the bounds to the vertices (zero box when there are none).
    void RecalculateBounds();
    /// Area-weighted smooth normals from the triangles; vertices in no triangle get (0, 0, 0).
    void RecalculateNormals();
    /// Tangents from channel-0 texture coordinates and normals.
    void RecalculateTangents();
    /// Drops every vertex array and index; keeps the name.
    void Clear();
    /// Replaces this mesh with the given ones, each placed by its matrix when useMatrices.
    void CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes = true,
                       bool useMatrices = true);

    /// Grows on every change; back ends compare it to their mirror.
    std::uint64_t Version() const { return _version; }

protected:
    void OnDestroyed() override;

private:
    void Touch() { ++_version; }
    // After a vertex change: per-vertex arrays of another length cannot describe the new vertices.
    void DropMismatchedVertexArrays();
    void CheckPerVertex(std::size_t count, const char* what) const;

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector4> _tangents;
    std::vector<Color> _colors;
    std::vector<Vector3> _uvs[kMaxUVChannels];
    int _uvDimension[kMaxUVChannels] = {};
    std::vector<std::uint32_t> _indices;
    std::vector<SubMeshDescriptor> _subMeshes{1};
    IndexFormat _indexFormat = IndexFormat::UInt16;
    Bounds _bounds;
    std::uint64_t _version = 1;
};

}  // namespace engine
