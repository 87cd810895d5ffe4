/*
 * Draws mesh triangles into a CPU pixel buffer by testing pixel centres against the triangle
 * edges. For each layer of the shader program the vertices are projected to pixels, the triangles
 * that can be projected and survive culling are listed, and the list is rasterised directly or in
 * bands of rows on the job system. A layer finishes before the next begins, because the next one
 * overwrites the shared vertex and triangle scratch and may blend with the pixels just written.
 * Bands cover separate rows, so they write colour, depth and layer marks without locks.
 */
#include "engine/render/detail/SoftwareRasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "engine/jobs/JobSystem.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/detail/ScreenPasses.h"

namespace engine::detail {

namespace {

// Targets from this many pixels on are drawn in bands of rows on the job system when the caller allows it.
constexpr long kParallelPixels = 128 * 128;
// Batch size handed to the job system, counted in rows of the scissor rectangle and not of the
// whole target.
constexpr std::size_t kRowsPerBand = 16;

// A vertex after projection. Attributes are stored undivided, and invW is what makes their
// interpolation perspective-correct later; it is 0 for a vertex that cannot be projected.
struct ScreenVertex {
    float x, y, invW;  // pixels, 1 / clip w
    float z;           // normalised device depth
    Vector2 uv;
    Color color;
    Vector3 normal;
};

// Treats the point as having w = 1 and returns all four components undivided, because the caller
// must check w before it divides.
Vector4 Transform(const Matrix4x4& m, const Vector3& p) {
    return Vector4(m.m00 * p.x + m.m01 * p.y + m.m02 * p.z + m.m03, m.m10 * p.x + m.m11 * p.y + m.m12 * p.z + m.m13,
                   m.m20 * p.x + m.m21 * p.y + m.m22 * p.z + m.m23, m.m30 * p.x + m.m31 * p.y + m.m32 * p.z + m.m33);
}

// A triangle to draw: its first index and the pixel rows its screen bounds reach (floor and ceiling).
struct DrawnTriangle {
    std::uint32_t first;
    float top, bottom;
};

// Twice the signed area of the triangle a, b, (px, py): positive when the point is to the left of
// a to b with y up. For a = (0, 0), b = (4, 0) and the point (1, 2) it is 4 * 2 - 0 = 8.
inline float Edge(const ScreenVertex& a, const ScreenVertex& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Top-left rule for counter-clockwise triangles with y up: pixels exactly on a shared edge go to one side only.
inline bool IsTopLeft(const ScreenVertex& a, const ScreenVertex& b) {
    // Counter-clockwise with y up, a left edge runs downwards (dy < 0) and a flat top edge runs
    // towards smaller x. The neighbouring triangle walks the same edge in the opposite direction,
    // so the test holds for just one of the two.
    const float dx = b.x - a.x, dy = b.y - a.y;
    return dy < 0.0f || (dy == 0.0f && dx < 0.0f);
}

// Alpha is clamped for the weights, while the colour channels are not. A source alpha of 0.5 over
// an opaque pixel gives 0.5 + 1 * 0.5 = 1, so opaque targets stay opaque; additive blending leaves
// the target's alpha alone.
Color Blend(const Color& src, const Color& dst, bool additive) {
    const float a = std::clamp(src.a, 0.0f, 1.0f);
    if (additive) return Color(dst.r + src.r * a, dst.g + src.g * a, dst.b + src.b * a, dst.a);
    return Color(src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a),
                 a + dst.a * (1 - a));
}

// Rasterises one triangle inside the scissor rectangle and returns how many pixels it wrote. The
// scissor must already lie inside the target, because the index computed from x and y is not
// checked. The vertices are taken by value so that their order can be changed here.
long DrawTriangle(PixelBuffer& target, ScreenVertex v0, ScreenVertex v1, ScreenVertex v2, const Material& material,
                  const ShaderProgram& program, const DepthTarget* depth, const FragmentPost* post,
                  const RectInt& scissor, float layer, const DrawUniforms* uniforms, std::int16_t* coveredBy,
                  std::int16_t layerIndex) {
    const float area = Edge(v0, v1, v2.x, v2.y);
    // A triangle without area has no inside and would divide by zero below; NaN or infinite
    // coordinates also end here, before any conversion to int.
    if (area == 0.0f || !std::isfinite(area)) return 0;
    // Culling has been decided by the caller, so either winding may arrive. Swapping two vertices
    // makes the triangle counter-clockwise, which lets one sign test and the top-left rule serve
    // both.
    if (area < 0.0f) std::swap(v1, v2);
    const float invArea = 1.0f / std::fabs(area);
    const int w = target.Width();
    // The bounds are clamped while still floats. A vertex close to the eye plane can project far
    // beyond the range of int, and converting it before clamping would be undefined.
    const float minX = std::max(static_cast<float>(scissor.x), std::floor(std::min({v0.x, v1.x, v2.x})));
    const float maxX =
            std::min(static_cast<float>(scissor.x + scissor.width - 1), std::ceil(std::max({v0.x, v1.x, v2.x})));
    const float minY = std::max(static_cast<float>(scissor.y), std::floor(std::min({v0.y, v1.y, v2.y})));
    const float maxY =
            std::min(static_cast<float>(scissor.y + scissor.height - 1), std::ceil(std::max({v0.y, v1.y, v2.y})));
    if (minX > maxX || minY > maxY) return 0;
    const bool tl0 = IsTopLeft(v1, v2), tl1 = IsTopLeft(v2, v0), tl2 = IsTopLeft(v0, v1);
    long written = 0;
    for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y) {
        const float py = y + 0.5f;
        for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
            const float px = x + 0.5f;
            const float e0 = Edge(v1, v2, px, py), e1 = Edge(v2, v0, px, py), e2 = Edge(v0, v1, px, py);
            // A negative value means the centre is outside that edge. Centres exactly on an edge
            // pass here and are settled by the top-left rule on the next line.
            if (e0 < 0 || e1 < 0 || e2 < 0) continue;
            if ((e0 == 0 && !tl0) || (e1 == 0 && !tl1) || (e2 == 0 && !tl2)) continue;
            // Dividing by the doubled area turns the edge values into weights that add up to 1;
            // each belongs to the vertex opposite its edge.
            const float b0 = e0 * invArea, b1 = e1 * invArea, b2 = e2 * invArea;
            const int index = y * w + x;
            // The comparison is strict, so overlapping triangles of one layer can still draw over
            // each other.
            if (coveredBy && coveredBy[index] > layerIndex) continue;  // a later layer drew here
            if (depth) {
                // Depth over w is affine on screen, so screen-space weights interpolate it.
                const float z = b0 * v0.z + b1 * v1.z + b2 * v2.z;
                // Equal depth fails, so the fragment drawn first keeps the pixel. The test comes
                // before shading, which saves running the fragment function for hidden pixels, and
                // the depth is stored whatever alpha the fragment later returns.
                if (z < -1.0f || z > 1.0f || z >= depth->depth[index]) continue;
                if (depth->write) depth->depth[index] = z;
            }
            // Attributes are not linear on screen, but attribute / w and 1 / w are. Halfway
            // between vertices with invW 1 and 0.5, iw is 0.75 and the weights become 0.67 and
            // 0.33, favouring the nearer vertex.
            const float iw = b0 * v0.invW + b1 * v1.invW + b2 * v2.invW;
            const float k0 = b0 * v0.invW / iw, k1 = b1 * v1.invW / iw, k2 = b2 * v2.invW / iw;
            FragmentInput in;
            in.uv = Vector2(k0 * v0.uv.x + k1 * v1.uv.x + k2 * v2.uv.x, k0 * v0.uv.y + k1 * v1.uv.y + k2 * v2.uv.y);
            in.vertexColor = Color(k0 * v0.color.r + k1 * v1.color.r + k2 * v2.color.r,
                                   k0 * v0.color.g + k1 * v1.color.g + k2 * v2.color.g,
                                   k0 * v0.color.b + k1 * v1.color.b + k2 * v2.color.b,
                                   k0 * v0.color.a + k1 * v1.color.a + k2 * v2.color.a);
            // The blended normal is not brought back to unit length; a fragment or post function
            // that needs a unit normal has to normalise it.
            in.normal = v0.normal * k0 + v1.normal * k1 + v2.normal * k2;
            in.pixel = Vector2(px, py);
            in.layer = layer;
            in.uniforms = uniforms;
            Color src = program.fragment(in, material);
            if (post && *post) src = (*post)(in, src);
            // Only an opaque, non-additive fragment claims the pixel. Anything translucent leaves
            // it open to the layers still to be drawn.
            if (coveredBy && src.a >= 1.0f && !program.additive) coveredBy[index] = layerIndex;
            target.Set(index, program.alphaBlend ? Blend(src, target.Get(index), program.additive) : src);
            ++written;
        }
    }
    return written;
}

}  // namespace

// Each layer transforms every vertex of the mesh, even when a single sub-mesh is drawn, because
// the index buffer may refer to any of them. Normals reach the fragment function as the mesh
// stores them.
long RasterizeMesh(PixelBuffer& target, const Mesh& mesh, int subMesh, const Matrix4x4& clipFromObject,
                   const Material& material, bool invertCulling, const DepthTarget* depth, const FragmentPost* post,
                   const RectInt* viewport, bool parallelRows) {
    const Shader* shader = material.GetShader();
    if (!shader || !shader->Program().fragment || target.PixelCount() == 0) return 0;
    const ShaderProgram& program = shader->Program();
    const auto& verts = mesh.Vertices();
    const auto& uvs = mesh.GetUVs3(0);
    const auto& colors = mesh.Colors();
    const auto& normals = mesh.Normals();
    // The full viewport maps clip space to pixels, while its clipped part limits what is written.
    // Mapping with the clipped part would shift and scale the picture when the viewport reaches
    // outside the target.
    const RectInt view = viewport ? *viewport : RectInt(0, 0, target.Width(), target.Height());
    const RectInt scissor = InsideTarget(view, target.Width(), target.Height());
    if (scissor.width <= 0 || scissor.height <= 0) return 0;
    const float x0 = static_cast<float>(view.x), y0 = static_cast<float>(view.y);
    const float w = static_cast<float>(view.width), h = static_cast<float>(view.height);

    // Scratch kept per thread between draws: drawing a steady scene allocates nothing.
    thread_local std::vector<ScreenVertex> screen;
    thread_local std::vector<bool> usable;
    thread_local std::vector<DrawnTriangle> drawn;
    thread_local std::vector<std::int16_t> coveredBy;  // per pixel: the latest layer that drew there, -1: none
    screen.resize(verts.size());
    usable.assign(verts.size(), false);
    const int first = subMesh < 0 ? 0 : subMesh, last = subMesh < 0 ? mesh.SubMeshCount() - 1 : subMesh;
    const auto& indices = mesh.Indices();
    // A program without a layer function, or one that returns less than 1, still draws once.
    const int layers = program.layers ? std::max(1, program.layers(material)) : 1;
    // Filled once per draw and handed to the vertex and fragment functions by pointer. It lives on
    // this stack frame, which outlasts the band jobs because they are waited for; without a bind
    // function the pointer stays null.
    DrawUniforms bound;
    const DrawUniforms* uniforms = nullptr;
    if (program.bind) {
        program.bind(material, bound);
        uniforms = &bound;
    }
    // Covering layers go last to first; each pixel is then shaded by the layers down to the first that draws it.
    const bool covering = program.layersCover && program.alphaBlend && layers > 1 && layers <= 32767;
    // Marks start at -1, below layer 0, so an untouched pixel accepts any layer. The limit of
    // 32767 layers above is the largest index the 16-bit marks can hold.
    if (covering) coveredBy.assign(static_cast<std::size_t>(target.PixelCount()), -1);
    std::int16_t* const cover = covering ? coveredBy.data() : nullptr;
    long total = 0;
    for (int step = 0; step < layers; ++step) {
        // With 4 covering layers, step 0 draws l = 3, whose normalised layer value is 1, and step
        // 3 draws l = 0 with value 0. A single layer gets 0, which avoids dividing by zero.
        const int l = covering ? layers - 1 - step : step;
        const float layer = layers > 1 ? static_cast<float>(l) / static_cast<float>(layers - 1) : 0.0f;
        for (std::size_t i = 0; i < verts.size(); ++i) {
            ScreenVertex& s = screen[i];
            // Attribute arrays may be shorter than the vertex array; missing entries get defaults
            // instead of being read past the end.
            s.uv = i < uvs.size() ? Vector2(uvs[i].x, uvs[i].y) : Vector2(0, 0);
            s.color = i < colors.size() ? colors[i] : Color(1, 1, 1, 1);
            s.normal = i < normals.size() ? normals[i] : Vector3(0, 0, -1);
            const Vector3 p = program.vertex ? program.vertex(VertexInput{verts[i], s.normal, s.uv, uniforms}, material, layer)
                                             : verts[i];
            const Vector4 c = Transform(clipFromObject, p);
            // Vertices at or behind the eye cannot be projected; their triangles are skipped (no near clipping).
            usable[i] = c.w > 1e-6f;
            // Zero stands in for an unusable vertex, so nothing is divided by a w near zero. The
            // resulting position is meaningless, but no triangle using it is listed.
            const float iw = usable[i] ? 1.0f / c.w : 0.0f;
            // Maps device coordinates from -1..1 onto the viewport. With x0 = 10 and w = 100, a
            // device x of 0.5 lands at 10 + 0.75 * 100 = 85.
            s.x = x0 + (c.x * iw * 0.5f + 0.5f) * w;
            s.y = y0 + (c.y * iw * 0.5f + 0.5f) * h;
            s.invW = iw;
            s.z = c.z * iw;
        }
        // The triangles to draw, in mesh order: projectable and facing the right way.
        drawn.clear();
        for (int sm = first; sm <= last && sm < mesh.SubMeshCount(); ++sm) {
            const SubMeshDescriptor d = mesh.GetSubMesh(sm);
            // Leftover indices that do not make a full triangle are ignored: 7 indices give two
            // triangles.
            for (int t = d.indexStart; t + 2 < d.indexStart + d.indexCount; t += 3) {
                const auto a = indices[t], b = indices[t + 1], c = indices[t + 2];
                if (!usable[a] || !usable[b] || !usable[c]) continue;
                if (program.cullBack) {
                    // Front faces wind clockwise on screen; culling inversion swaps that.
                    const bool clockwise = Edge(screen[a], screen[b], screen[c].x, screen[c].y) < 0.0f;
                    // Without inversion a clockwise triangle gives true == false and is kept,
                    // while a counter-clockwise one gives false == false and is dropped.
                    if (clockwise == invertCulling) continue;
                }
                // Row 0 is the bottom one, so top holds the smallest y and bottom the largest.
                // Both are widened to whole rows, so the band test cannot miss a row the triangle
                // touches.
                const float top = std::min({screen[a].y, screen[b].y, screen[c].y});
                const float bottom = std::max({screen[a].y, screen[b].y, screen[c].y});
                drawn.push_back({static_cast<std::uint32_t>(t), std::floor(top), std::ceil(bottom)});
            }
        }
        // The per-thread scratch is this thread's: the bands below reach it through these references.
        const std::vector<ScreenVertex>& vertices = screen;
        const std::vector<DrawnTriangle>& triangles = drawn;
        // Draws the listed triangles, in list order, into the given rows only. It may run on
        // several threads at once as long as their rows do not overlap.
        auto drawRows = [&](const RectInt& rows) {
            long count = 0;
            const float firstRow = static_cast<float>(rows.y), lastRow = static_cast<float>(rows.y + rows.height - 1);
            for (const auto& [t, top, bottom] : triangles) {
                // A triangle crossing a band border is drawn by both bands, each clipped to its
                // own rows, so no pixel is written or counted twice because of the split.
                if (top > lastRow || bottom < firstRow) continue;  // none of its rows in this band
                count += DrawTriangle(target, vertices[indices[t]], vertices[indices[t + 1]],
                                      vertices[indices[t + 2]], material, program, depth, post, rows, layer, uniforms, cover,
                                      static_cast<std::int16_t>(l));
            }
            return count;
        };
        // Ends only this layer; the vertex function may place the next layer's triangles where
        // they can be seen.
        if (triangles.empty()) continue;
        // The size that counts is the visible part of the viewport, so a small view in a large
        // target stays on the calling thread.
        if (!parallelRows || static_cast<long>(scissor.width) * scissor.height < kParallelPixels) {
            total += drawRows(scissor);
            continue;
        }
        std::atomic<long> written{0};
        // The jobs refer to local variables and to this thread's scratch, so the call must wait
        // for them here. Waiting also keeps the layers in order.
        JobSystem::ScheduleParallelForBatch(
                static_cast<std::size_t>(scissor.height),
                [&](std::size_t start, std::size_t count) {
                    const RectInt band(scissor.x, scissor.y + static_cast<int>(start), scissor.width,
                                       static_cast<int>(count));
                    // Only the sum matters and it is read after the wait, so the additions need no
                    // ordering among themselves.
                    written.fetch_add(drawRows(band), std::memory_order_relaxed);
                },
                kRowsPerBand)
                .Complete();
        total += written.load();
    }
    // Counts writes, not distinct pixels: a pixel covered by two triangles or two layers can add
    // 2.
    return total;
}

}  // namespace engine::detail
