/*
 * Checks that texels found directly from a mesh's triangles agree with those found through the
 * prebuilt texel index, first as texels and points inside object-space boxes, then as the bytes
 * that brush strokes write. In each test both sources are built from the same mesh at the same
 * texture size and queried in the same way, with the index as the reference. The pseudo-random
 * input comes from fixed seeds, so a failing case recurs on every run.
 */
#include "engine/paint/detail/TexelRaster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/paint/detail/PaintOps.h"
#include "engine/paint/detail/TexelIndex.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelBuffer.h"
#include "testing/PrimitiveMeshes.h"

namespace engine::detail {
namespace {

// Two large triangles on a plane tilted about every axis, so a box cuts each of them.
std::shared_ptr<Mesh> TiltedQuad() {
    auto mesh = test::MakeQuadMesh(2.0f);
    std::vector<Vector3> v = mesh->Vertices();
    // The old z is dropped and the new one is linear in x and y, so the points stay on one plane:
    // x = 1, y = 1 goes to (1.3, 1, 2.7).
    for (Vector3& p : v) p = Vector3(p.x + 0.3f * p.y, p.y, 0.4f * p.x - 0.7f * p.y + 3.0f);
    mesh->SetVertices(v);
    return mesh;
}

// A source may also visit texels just outside the box, so the exact test, bounds included, is made
// here. The map keeps one entry per texel and would hide a second visit, which is why repeats are
// counted separately.
std::map<int, Vector3> InBox(const auto& source, const Vector3& lo, const Vector3& hi, int& duplicates) {
    std::map<int, Vector3> found;
    duplicates = 0;
    source.ForEachInBox(lo, hi, [&](const SurfaceTexel& t) {
        const Vector3& p = t.position;
        const bool inside = p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
        if (inside && !found.emplace(t.index, p).second) ++duplicates;
    });
    return found;
}

// Strokes painted before the index is built find their texels from the raster: the same texels, with the same
// surface points, in every box.
TEST(TexelRasterTest, FindsTheIndexsTexelsWithTheirPointsInEveryBox) {
    struct Case {
        std::string name;
        std::shared_ptr<Mesh> mesh;
        int width, height;
    };
    // At the raster's default tile edge of 8 texels none of these sizes divides evenly, so the
    // last tiles of a row or column are partial: 37 texels are four tiles and 5 texels over.
    const Case cases[] = {{"overlapping", test::MakeOverlappingUvMesh(), 37, 29},
                          {"sphere", test::MakeUvSphereMesh(12, 9, 0.1f), 61, 47},
                          {"tilted quad", TiltedQuad(), 90, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TexelIndex index(*c.mesh, c.width, c.height);
        const TexelRaster raster(std::make_shared<const TexelSurface>(TexelSurface::Of(*c.mesh)), c.width, c.height);
        const Vector3 lo = index.BoundsMin(), hi = index.BoundsMax(), size = hi - lo;
        std::uint32_t seed = 7;
        auto random = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits of the state fit a float exactly, so the result lies in [0, 1) and
            // never rounds up to 1.
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int box = 0; box < 40; ++box) {
            Vector3 a = lo, b = hi;  // first the whole surface
            if (box > 0) {
                const Vector3 centre(lo.x + size.x * random(), lo.y + size.y * random(), lo.z + size.z * random());
                // Every fourth box has a half edge below 2% of the longest extent, the others
                // below 25%, so both few and many triangles get cut.
                const float r = (box % 4 == 0 ? 0.02f : 0.25f) * random() * std::max({size.x, size.y, size.z});
                // Every third box is flat in z, which tests bounds where lo.z equals hi.z; box 12
                // is both small and flat.
                a = centre - Vector3(r, r, r * (box % 3 == 0 ? 0.0f : 1.0f));
                b = centre + Vector3(r, r, r * (box % 3 == 0 ? 0.0f : 1.0f));
            }
            int fromIndexTwice = 0, fromRasterTwice = 0;
            const auto fromIndex = InBox(index, a, b, fromIndexTwice);
            const auto fromRaster = InBox(raster, a, b, fromRasterTwice);
            // Where UVs overlap, several triangles cover one texel, and only its owner may report
            // it.
            EXPECT_EQ(fromRasterTwice, 0) << "box " << box;
            // Equal sizes, together with every index texel being found in the raster's map below,
            // prove that the two sets are the same.
            ASSERT_EQ(fromRaster.size(), fromIndex.size()) << "box " << box;
            for (const auto& [texel, point] : fromIndex) {
                const auto it = fromRaster.find(texel);
                ASSERT_NE(it, fromRaster.end()) << "box " << box << " texel " << texel;
                EXPECT_EQ(it->second, point) << "box " << box << " texel " << texel;
            }
            if (box == 0) {
                // The first box spans the index's own bounds, so the reference must return all its
                // texels there; otherwise both sources could agree on too few.
                EXPECT_EQ(fromIndex.size(), index.Texels().size());
            }
        }
    }
}

// Every brush writes the same bytes whether its texels come from the index or the raster (blur reads the
// neighbours as they were, so the order of visits must not show either).
TEST(TexelRasterTest, StrokesPaintTheSameBytesFromTheRasterAsFromTheIndex) {
    const auto mesh = test::MakeUvSphereMesh(40, 30, 0.1f);
    constexpr int W = 211, H = 157;
    const TexelIndex index(*mesh, W, H);
    const TexelRaster raster(std::make_shared<const TexelSurface>(TexelSurface::Of(*mesh)), W, H);
    PixelBuffer start(W, H, 1, PixelLayout::RGBA8);
    std::uint32_t seed = 3;
    // Noise rather than a flat fill: blurring a uniform image changes nothing, so wrongly read
    // neighbours would go unnoticed.
    for (auto& byte : start.Bytes()) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    const Matrix4x4 place = Matrix4x4::TRS(Vector3(0.5f, 1.0f, -0.2f), Quaternion::Euler(10, 40, 0), Vector3(2, 2, 2));
    for (BlendMode mode : {BlendMode::AlphaBlend, BlendMode::Blur, BlendMode::Multiply}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Both buffers start afresh for each mode, so a difference in one mode cannot carry over
        // into the next.
        PixelBuffer viaIndex = start, viaRaster = start;
        RectInt touchedIndex, touchedRaster;
        // Exactly one of index and raster is set, so a stroke has a single source to take its
        // texels from.
        auto surface = [&](PixelBuffer& pixels, RectInt& touched, bool useIndex) {
            PaintSurface s;
            s.pixels = &pixels;
            s.index = useIndex ? &index : nullptr;
            s.raster = useIndex ? nullptr : &raster;
            s.localToWorld = place;
            s.worldToLocal = place.Inverse();
            s.touched = &touched;
            return s;
        };
        SphereStroke sweep;
        // The stroke's ends are picked in object space and moved by the matrix the surface also
        // gets, so the sweep lands on the mesh wherever it is placed.
        sweep.from = place.MultiplyPoint3x4(test::UvSpherePoint(0.2f, 0.4f, 0.1f));
        sweep.to = place.MultiplyPoint3x4(test::UvSpherePoint(0.35f, 0.6f, 0.1f));
        sweep.radius = 0.05f;
        sweep.tint = {Color(0.9f, 0.2f, 0.1f, 0.8f), 0.7f, 0.6f, Vector4(1, 1, 1, 1), mode};
        DecalStroke decal;
        decal.position = place.MultiplyPoint3x4(test::UvSpherePoint(0.7f, 0.5f, 0.1f));
        decal.rotation = Quaternion::LookRotation(place.MultiplyPoint3x4(Vector3::Zero()) - decal.position);
        decal.radius = 0.06f;
        decal.angle = 20.0f;
        decal.tint = sweep.tint;
        const int changedIndex = ApplySphere(surface(viaIndex, touchedIndex, true), sweep) +
                                 ApplyDecal(surface(viaIndex, touchedIndex, true), decal);
        const int changedRaster = ApplySphere(surface(viaRaster, touchedRaster, false), sweep) +
                                  ApplyDecal(surface(viaRaster, touchedRaster, false), decal);
        // Guards against an empty pass: two strokes that both miss the mesh would also give equal
        // bytes.
        EXPECT_GT(changedIndex, 500);
        EXPECT_EQ(changedRaster, changedIndex);
        EXPECT_EQ(touchedRaster, touchedIndex);
        EXPECT_TRUE(viaRaster.Bytes() == viaIndex.Bytes());
    }
}

}  // namespace
}  // namespace engine::detail
