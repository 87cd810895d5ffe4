/*
 * Holds mesh geometry on the CPU as parallel per-vertex arrays plus one index list cut into
 * consecutive sub-meshes, and derives bounds, normals and tangents from it. Vertices go in first,
 * because the other setters check their counts, and triangles their indices, against the vertex
 * count. Optional arrays are either empty or exactly one entry per vertex. Methods that change
 * geometry end in Touch, and the back end is told to release its data when the mesh is destroyed.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Graphics.h"
#include "engine/render/IRenderBackend.h"

namespace engine {

namespace {
// 16-bit indices run from 0 to 65535, so exactly 65536 vertices still fit; the checks therefore
// use a strict comparison.
constexpr std::uint32_t kMaxUInt16Vertices = 65536;

void CheckChannel(int channel) {
    if (channel < 0 || channel >= Mesh::kMaxUVChannels)
        throw std::out_of_range("Mesh texture-coordinate channel " + std::to_string(channel) + " is outside 0..7");
}
}  // namespace

Mesh::Mesh(std::string name) : RenderAsset(std::move(name)) {}

Mesh::~Mesh() {
    // A destroyed mesh has already been released through OnDestroyed, so this covers only meshes
    // dropped without being destroyed.
    if (!IsDestroyed()) Graphics::Backend()->ReleaseMesh(*this);
}

void Mesh::OnDestroyed() {
    Graphics::Backend()->ReleaseMesh(*this);
    Clear();
}

void Mesh::CheckPerVertex(std::size_t count, const char* what) const {
    // A count of zero passes so that callers can remove an optional array by setting an empty one.
    if (count != 0 && count != _vertices.size())
        throw std::invalid_argument(std::string("Mesh ") + what + " count " + std::to_string(count) +
                                    " does not match the vertex count " + std::to_string(_vertices.size()) +
                                    "; set the vertices first");
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // Checked before the move, so a refused call keeps the old geometry. The format is not raised
    // automatically here, unlike in CopyGeometry.
    if (_indexFormat == IndexFormat::UInt16 && vertices.size() > kMaxUInt16Vertices)
        throw std::invalid_argument("Mesh has more vertices than 16-bit indices reach; set IndexFormat::UInt32 first");
    _vertices = std::move(vertices);
    // Arrays of an unchanged vertex count survive, so after moving vertices the old normals,
    // tangents and bounds remain until they are recalculated.
    DropMismatchedVertexArrays();
}

void Mesh::CopyVertices(std::span<const Vector3> vertices) {
    if (_indexFormat == IndexFormat::UInt16 && vertices.size() > kMaxUInt16Vertices)
        throw std::invalid_argument("Mesh has more vertices than 16-bit indices reach; set IndexFormat::UInt32 first");
    // Assigning copies into the existing storage, so repeated updates of similar size need not
    // allocate, whereas SetVertices takes over the caller's buffer.
    _vertices.assign(vertices.begin(), vertices.end());
    DropMismatchedVertexArrays();
}

// Raises capacity only; no size or content changes. It covers the arrays CopyGeometry fills:
// positions, colours, channel 0 and indices.
void Mesh::ReserveGeometry(std::size_t vertexCount, std::size_t indexCount) {
    _vertices.reserve(vertexCount);
    _colors.reserve(vertexCount);
    _uvs[0].reserve(vertexCount);
    _indices.reserve(indexCount);
}

void Mesh::CopyGeometry(std::span<const Vector3> vertices, std::span<const Vector2> uvs,
                        std::span<const Color> colors, std::span<const std::uint32_t> indices) {
    // Every check runs before the first write, so rejected input leaves the mesh as it was.
    // Colours and coordinates are required here, one per vertex, not optional as in the separate
    // setters.
    if (uvs.size() != vertices.size() || colors.size() != vertices.size())
        throw std::invalid_argument("Mesh geometry has " + std::to_string(vertices.size()) + " vertices but " +
                                    std::to_string(uvs.size()) + " texture coordinates and " +
                                    std::to_string(colors.size()) + " colours; give one of each per vertex");
    if (indices.size() % 3 != 0) throw std::invalid_argument("Mesh triangle list length must be a multiple of 3");
    // With 4 vertices, index 3 is accepted and 4 is the first one reported.
    const auto outside = std::find_if(indices.begin(), indices.end(),
                                      [n = vertices.size()](std::uint32_t i) { return i >= n; });
    if (outside != indices.end())
        throw std::out_of_range("Mesh triangle index " + std::to_string(*outside) + " is outside the " +
                                std::to_string(vertices.size()) + " vertices");
    if (vertices.size() > kMaxUInt16Vertices) _indexFormat = IndexFormat::UInt32;
    _vertices.assign(vertices.begin(), vertices.end());
    // The new geometry brings no normals or tangents, and old ones could belong to other vertices,
    // so they go. The bounds are not updated here; call RecalculateBounds for that.
    _normals.clear();
    _tangents.clear();
    _colors.assign(colors.begin(), colors.end());
    _uvs[0].resize(uvs.size());
    // All channels store three components; a 2D coordinate gets z = 0, and _uvDimension remembers
    // that only two were given.
    for (std::size_t i = 0; i < uvs.size(); ++i) _uvs[0][i] = Vector3(uvs[i].x, uvs[i].y, 0.0f);
    _uvDimension[0] = uvs.empty() ? 0 : 2;
    for (int c = 1; c < kMaxUVChannels; ++c) {
        _uvs[c].clear();
        _uvDimension[c] = 0;
    }
    _indices.assign(indices.begin(), indices.end());
    // The whole index list becomes sub-mesh 0, discarding any earlier division.
    _subMeshes.resize(1);
    _subMeshes[0] = {0, static_cast<int>(indices.size())};
    Touch();
}

// Restores the rule of one entry per vertex or none after the vertices change. Going from 4 to 6
// vertices empties each array that still has 4 entries.
void Mesh::DropMismatchedVertexArrays() {
    if (_normals.size() != _vertices.size()) _normals.clear();
    if (_tangents.size() != _vertices.size()) _tangents.clear();
    if (_colors.size() != _vertices.size()) _colors.clear();
    for (int c = 0; c < kMaxUVChannels; ++c)
        if (_uvs[c].size() != _vertices.size()) {
            _uvs[c].clear();
            _uvDimension[c] = 0;
        }
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    CheckPerVertex(normals.size(), "normal");
    _normals = std::move(normals);
    Touch();
}
void Mesh::CopyNormals(std::span<const Vector3> normals) {
    CheckPerVertex(normals.size(), "normal");
    _normals.assign(normals.begin(), normals.end());
    Touch();
}
void Mesh::SetTangents(std::vector<Vector4> tangents) {
    CheckPerVertex(tangents.size(), "tangent");
    _tangents = std::move(tangents);
    Touch();
}
void Mesh::SetColors(std::vector<Color> colors) {
    CheckPerVertex(colors.size(), "colour");
    _colors = std::move(colors);
    Touch();
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) { CopyUVs(channel, uvs); }

void Mesh::CopyUVs(int channel, std::span<const Vector2> uvs) {
    CheckChannel(channel);
    CheckPerVertex(uvs.size(), "texture-coordinate");
    _uvs[channel].resize(uvs.size());
    for (std::size_t i = 0; i < uvs.size(); ++i) _uvs[channel][i] = Vector3(uvs[i].x, uvs[i].y, 0.0f);
    _uvDimension[channel] = uvs.empty() ? 0 : 2;
    Touch();
}

void Mesh::SetUVs(int channel, std::vector<Vector3> uvs) {
    CheckChannel(channel);
    CheckPerVertex(uvs.size(), "texture-coordinate");
    // The dimension has to be read before the move on the next line, which leaves uvs without
    // dependable contents.
    _uvDimension[channel] = uvs.empty() ? 0 : 3;
    _uvs[channel] = std::move(uvs);
    Touch();
}

std::vector<Vector2> Mesh::GetUVs2(int channel) const {
    CheckChannel(channel);
    std::vector<Vector2> out(_uvs[channel].size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Vector2(_uvs[channel][i].x, _uvs[channel][i].y);
    return out;
}

const std::vector<Vector3>& Mesh::GetUVs3(int channel) const {
    CheckChannel(channel);
    // Refers to the mesh's own storage, so later writes to this channel show through or invalidate
    // references to its elements.
    return _uvs[channel];
}
int Mesh::UVDimension(int channel) const {
    CheckChannel(channel);
    return _uvDimension[channel];
}

void Mesh::SetIndexFormat(IndexFormat format) {
    // Widening to 32-bit is accepted at any size; narrowing is refused while the vertices would
    // not fit.
    if (format == IndexFormat::UInt16 && _vertices.size() > kMaxUInt16Vertices)
        throw std::invalid_argument("Mesh has " + std::to_string(_vertices.size()) +
                                    " vertices, more than 16-bit indices reach; keep IndexFormat::UInt32");
    _indexFormat = format;
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    // A mesh keeps at least one sub-mesh, so zero and negative counts become 1.
    count = std::max(count, 1);
    if (count < SubMeshCount()) {
        const auto& last = _subMeshes[count - 1];
        // Sub-meshes lie back to back, so the end of the last one kept is the new list length.
        // Reducing {0, 6}, {6, 3}, {9, 3} to two keeps 6 + 3 = 9 indices.
        _indices.resize(last.indexStart + last.indexCount);
    }
    const int end = static_cast<int>(_indices.size());
    // Added sub-meshes start empty at the end of the list: growing {0, 6} to three appends {6, 0}
    // twice.
    _subMeshes.resize(count, SubMeshDescriptor{end, 0});
    Touch();
}

SubMeshDescriptor Mesh::GetSubMesh(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount())
        throw std::out_of_range("Mesh sub-mesh " + std::to_string(subMesh) + " does not exist");
    return _subMeshes[subMesh];
}

// Returns the indices of all sub-meshes joined in order; GetTriangles gives a single one.
std::vector<int> Mesh::Triangles() const { return {_indices.begin(), _indices.end()}; }

void Mesh::SetTriangles(const std::vector<int>& triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= SubMeshCount())
        throw std::out_of_range("Mesh sub-mesh " + std::to_string(subMesh) +
                                " does not exist; raise SubMeshCount first");
    if (triangles.size() % 3 != 0) throw std::invalid_argument("Mesh triangle list length must be a multiple of 3");
    // The whole list is validated before anything is stored, so a bad index leaves the old
    // triangles in place.
    for (int index : triangles) {
        if (index < 0 || index >= VertexCount())
            throw std::out_of_range("Mesh triangle index " + std::to_string(index) + " is outside the " +
                                    std::to_string(VertexCount()) + " vertices");
    }
    if (SubMeshCount() == 1 && subMesh == 0) {
        _indices.assign(triangles.begin(), triangles.end());
        _subMeshes[0] = {0, static_cast<int>(triangles.size())};
    } else {
        auto& target = _subMeshes[subMesh];
        // Replacing a range of another length shifts everything after it. With {0, 6}, {6, 3},
        // giving sub-mesh 0 three indices makes delta -3, and sub-mesh 1 then starts at 3.
        const int delta = static_cast<int>(triangles.size()) - target.indexCount;
        _indices.erase(_indices.begin() + target.indexStart, _indices.begin() + target.indexStart + target.indexCount);
        _indices.insert(_indices.begin() + target.indexStart, triangles.begin(), triangles.end());
        target.indexCount = static_cast<int>(triangles.size());
        for (int s = subMesh + 1; s < SubMeshCount(); ++s) _subMeshes[s].indexStart += delta;
    }
    Touch();
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    // GetSubMesh throws for a sub-mesh that does not exist. The indices returned count from the
    // mesh's first vertex, not from the sub-mesh.
    const SubMeshDescriptor d = GetSubMesh(subMesh);
    return {_indices.begin() + d.indexStart, _indices.begin() + d.indexStart + d.indexCount};
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds(Vector3::Zero(), Vector3::Zero());
    } else {
        // Starting from a real vertex keeps the origin out of the box when the mesh lies away from
        // it.
        Vector3 lo = _vertices[0], hi = _vertices[0];
        for (const Vector3& v : _vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        // Bounds takes centre and size: corners (0, 0, 0) and (2, 4, 0) give centre (1, 2, 0) and
        // size (2, 4, 0).
        _bounds = Bounds((lo + hi) * 0.5f, hi - lo);
    }
    Touch();
}

void Mesh::RecalculateNormals() {
    // Rewrites the normals in place: a mesh rebuilt every frame keeps its storage.
    std::vector<Vector3>& normals = _normals;
    // The loop below adds to these entries, so last time's normals must be zeroed first.
    normals.assign(_vertices.size(), Vector3::Zero());
    // Walks the triangles of all sub-meshes at once, so vertices shared between sub-meshes are
    // smoothed across them. Writing the test as i + 2 avoids unsigned wraparound on an empty list.
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const auto a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        // Unnormalised cross product: larger triangles weigh more. Clockwise winding faces the viewer
        // in a left-handed frame, hence (b - a) x (c - a).
        const Vector3 n = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) n = n.Normalized();
    Touch();
}

void Mesh::RecalculateTangents() {
    const auto& uv = _uvs[0];
    // Tangents depend on channel 0 and on the normals, so call RecalculateNormals first. Without
    // either, each vertex gets a default tangent along x.
    if (uv.size() != _vertices.size() || _normals.size() != _vertices.size()) {
        _tangents.assign(_vertices.size(), Vector4(1.0f, 0.0f, 0.0f, 1.0f));
        Touch();
        return;
    }
    std::vector<Vector3> tan(_vertices.size(), Vector3::Zero()), bit(_vertices.size(), Vector3::Zero());
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const auto a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        const Vector3 e1 = _vertices[b] - _vertices[a], e2 = _vertices[c] - _vertices[a];
        const float du1 = uv[b].x - uv[a].x, dv1 = uv[b].y - uv[a].y;
        const float du2 = uv[c].x - uv[a].x, dv2 = uv[c].y - uv[a].y;
        const float det = du1 * dv2 - du2 * dv1;
        // A zero determinant means the triangle covers no area in texture space, so it has no
        // direction to offer and would divide by zero.
        if (det == 0.0f) continue;
        const float r = 1.0f / det;
        // Solves for the directions in which u and v grow. Edges (1, 0, 0) and (0, 1, 0) with
        // coordinate steps (1, 0) and (0, 1) give det = 1, t = (1, 0, 0) and s = (0, 1, 0).
        const Vector3 t = (e1 * dv2 - e2 * dv1) * r, s = (e2 * du1 - e1 * du2) * r;
        for (auto v : {a, b, c}) {
            tan[v] += t;
            bit[v] += s;
        }
    }
    _tangents.resize(_vertices.size());
    for (std::size_t v = 0; v < _vertices.size(); ++v) {
        const Vector3 n = _normals[v];
        // Removes the part along the normal, so the tangent lies in the surface plane even after
        // averaging over triangles.
        Vector3 t = (tan[v] - n * Vector3::Dot(n, tan[v])).Normalized();
        // Reached when no usable triangle contributed, or when the sum ran along the normal.
        if (t == Vector3::Zero()) t = Vector3::Right();
        // The sign tells whether the texture is mirrored. With n = (0, 0, 1) and t = (1, 0, 0) the
        // cross product is (0, 1, 0), so bit (0, 1, 0) gives 1 and (0, -1, 0) gives -1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), bit[v]) < 0.0f ? -1.0f : 1.0f;
        _tangents[v] = Vector4(t.x, t.y, t.z, w);
    }
    Touch();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _tangents.clear();
    _colors.clear();
    for (int c = 0; c < kMaxUVChannels; ++c) {
        _uvs[c].clear();
        _uvDimension[c] = 0;
    }
    _indices.clear();
    // One empty sub-mesh stays, so SetTriangles on sub-mesh 0 works straight after a clear. The
    // index format is left as it was.
    _subMeshes.assign(1, SubMeshDescriptor{});
    _bounds = Bounds(Vector3::Zero(), Vector3::Zero());
    Touch();
}

// Joins the instances in two passes, the first finding which arrays are needed and the second
// filling them. Results gather in local arrays until every source has been read, so this mesh may
// itself be one of the instances.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes, bool useMatrices) {
    std::vector<Vector3> verts, normals;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::vector<Vector3> uvs[kMaxUVChannels];
    int dims[kMaxUVChannels] = {};
    std::vector<std::vector<int>> subs;
    bool anyNormals = false, anyTangents = false, anyColors = false;
    for (const auto& inst : instances) {
        if (!inst.mesh) continue;
        anyNormals |= !inst.mesh->Normals().empty();
        anyTangents |= !inst.mesh->Tangents().empty();
        anyColors |= !inst.mesh->Colors().empty();
        // The widest use of a channel wins: mixing 2D and 3D sources gives 3, with z = 0 for the
        // 2D ones.
        for (int c = 0; c < kMaxUVChannels; ++c) dims[c] = std::max(dims[c], inst.mesh->UVDimension(c));
    }
    for (const auto& inst : instances) {
        const Mesh* m = inst.mesh;
        if (!m) continue;
        // Vertices already gathered shift this instance's indices: after a mesh of 4 vertices, its
        // index 0 becomes 4.
        const int base = static_cast<int>(verts.size());
        const Matrix4x4& mat = inst.transform;
        for (int v = 0; v < m->VertexCount(); ++v) {
            verts.push_back(useMatrices ? mat.MultiplyPoint3x4(m->_vertices[v]) : m->_vertices[v]);
            if (anyNormals) {
                // Once any source has normals, those without must still add an entry per vertex,
                // or the array would no longer line up. Tangents, colours and coordinates below
                // follow the same rule with their own defaults.
                const Vector3 n = m->_normals.empty() ? Vector3::Zero() : m->_normals[v];
                normals.push_back(useMatrices ? mat.MultiplyVector(n).Normalized() : n);
            }
            if (anyTangents) {
                Vector4 t = m->_tangents.empty() ? Vector4(1, 0, 0, 1) : m->_tangents[v];
                if (useMatrices) {
                    const Vector3 d = mat.MultiplyVector(Vector3(t.x, t.y, t.z)).Normalized();
                    // Only the direction is transformed; w carries the mirroring sign and passes
                    // through unchanged.
                    t = Vector4(d.x, d.y, d.z, t.w);
                }
                tangents.push_back(t);
            }
            if (anyColors) colors.push_back(m->_colors.empty() ? Color(1, 1, 1, 1) : m->_colors[v]);
            for (int c = 0; c < kMaxUVChannels; ++c)
                if (dims[c]) uvs[c].push_back(m->_uvs[c].empty() ? Vector3::Zero() : m->_uvs[c][v]);
        }
        // Only the chosen sub-mesh's triangles are taken, though all of the source's vertices were
        // added, so two instances of one mesh store its vertices twice.
        std::vector<int> tris = m->GetTriangles(inst.subMeshIndex);
        for (int& t : tris) t += base;
        // The first instance always opens a sub-mesh. When merging, later ones append to it;
        // otherwise each instance with a mesh gets its own, in order.
        if (mergeSubMeshes && !subs.empty())
            subs[0].insert(subs[0].end(), tris.begin(), tris.end());
        else
            subs.push_back(std::move(tris));
    }
    Clear();
    // The vertices are assigned directly, without the limit check in SetVertices, so the format
    // has to be raised here.
    if (verts.size() > kMaxUInt16Vertices) _indexFormat = IndexFormat::UInt32;
    _vertices = std::move(verts);
    _normals = std::move(normals);
    _tangents = std::move(tangents);
    _colors = std::move(colors);
    for (int c = 0; c < kMaxUVChannels; ++c) {
        _uvs[c] = std::move(uvs[c]);
        _uvDimension[c] = dims[c];
    }
    // The sub-meshes must exist before SetTriangles can fill them. The minimum of 1 covers a list
    // with no usable instance, which leaves an empty mesh.
    SetSubMeshCount(std::max<int>(1, static_cast<int>(subs.size())));
    for (std::size_t s = 0; s < subs.size(); ++s) SetTriangles(subs[s], static_cast<int>(s));
    RecalculateBounds();
}

}  // namespace engine
