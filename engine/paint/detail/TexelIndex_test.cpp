#include "engine/paint/detail/TexelIndex.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/render/Mesh.h"
#include "testing/PrimitiveMeshes.h"

namespace engine::detail {
namespace {

// Three triangles on an odd-sized texture: the second overlaps the first in texture space and lies elsewhere on
// the surface, the third is degenerate. Every covered texel is indexed once, with the surface point of the first
// triangle that covers it.
TEST(TexelIndexTest, EveryCoveredTexelOnceWithTheFirstCoveringTrianglesPoint) {
    const auto overlapping = test::MakeOverlappingUvMesh();
    const Mesh& mesh = *overlapping;
    const int w = 37, h = 29;
    const TexelIndex index(mesh, w, h);

    // The covering rule, texel by texel.
    const auto& v = mesh.Vertices();
    const auto& uv = mesh.UV();
    std::map<int, Vector3> expected;
    for (int t = 0; t < 2; ++t) {
        const int a = 3 * t, b = a + 1, c = a + 2;
        const float ax = uv[a].x * w, ay = uv[a].y * h, bx = uv[b].x * w, by = uv[b].y * h;
        const float cx = uv[c].x * w, cy = uv[c].y * h;
        const float inv = 1.0f / ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float wb = ((px - ax) * (cy - ay) - (py - ay) * (cx - ax)) * inv;
                const float wc = ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) * inv;
                const float wa = 1.0f - wb - wc;
                if (wa >= 0 && wb >= 0 && wc >= 0) expected.emplace(y * w + x, v[a] * wa + v[b] * wb + v[c] * wc);
            }
    }
    ASSERT_EQ(index.Texels().size(), expected.size());
    std::map<int, int> seen;
    index.ForEachInBox(index.BoundsMin(), index.BoundsMax(), [&](const TexelIndex::Texel& t) {
        ++seen[t.index];
        ASSERT_TRUE(expected.count(t.index)) << t.index;
        EXPECT_EQ(t.position, expected[t.index]) << t.index;
    });
    EXPECT_EQ(seen.size(), expected.size());
    for (const auto& [texel, count] : seen) EXPECT_EQ(count, 1) << texel;
    const auto& texels = index.Texels();
    EXPECT_GT(index.MemoryBytes(), texels.size() * sizeof(TexelIndex::Texel));
}

}  // namespace
}  // namespace engine::detail
