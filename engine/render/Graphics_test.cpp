/*
 * Checks blits, texture copies, immediate mesh draws, command buffers and materials by reading
 * back the pixels they leave in CPU memory. Small targets are compared with values worked out by
 * hand, while the faster paths of the blit and the rasterizer are held to the exact bytes of a
 * slower reference. Some tests go through Graphics and GL state, others call detail::RasterizeMesh
 * directly with their own buffers. The active render target, the shader registry and the worker
 * limit are shared by the whole process, so tests that change them put them back before they end.
 */
#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/jobs/JobSystem.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/SoftwareRasterizer.h"
#include "testing/PrimitiveMeshes.h"

namespace engine {
namespace {

// Corners run from (0,0) to (1,1) in the z = 0 plane and each UV equals its corner's position, so
// a matrix that maps one unit to one pixel makes the covered pixels easy to predict. Both
// triangles share the diagonal between vertices 1 and 2 and wind the same way; reversing one would
// give it the opposite facing.
std::shared_ptr<Mesh> UnitQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    return mesh;
}

TEST(Graphics, BlitResizesBilinearlyAndMakesTheDestinationActive) {
    auto src = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBAFloat);
    std::vector<Color> pixels(16);
    // The column alone sets the red value, giving 0, 1/3, 2/3 and 1 in each row, so vertical
    // filtering cannot change the result.
    for (int i = 0; i < 16; ++i) pixels[i] = Color((i % 4) / 3.0f, 0, 0, 1);  // red ramps 0..1 left to right
    src->SetPixels(pixels);
    auto dst = std::make_shared<RenderTexture>(2, 2, 0, RenderTextureFormat::ARGBFloat);
    Graphics::Blit(src, dst);
    EXPECT_EQ(RenderTexture::Active(), dst);
    // Destination texel centres 0.25 and 0.75 fall between source texels 0,1 and 2,3.
    EXPECT_NEAR(dst->CpuPixels().Get(0).r, 0.5f / 3.0f, 1e-5f);
    // Destination pixel 1 has its centre at u = 0.75, which is 0.75 * 4 - 0.5 = 2.5 in source
    // texels: the mean of 2/3 and 1, or 2.5/3.
    EXPECT_NEAR(dst->CpuPixels().Get(1).r, 2.5f / 3.0f, 1e-5f);
    // The active target is global and holds a shared pointer, so leaving it set would keep this
    // texture alive and carry it into later tests.
    RenderTexture::SetActive(nullptr);
}

// The copy's fast paths (byte copies, separable taps, SIMD filtering) against Texture::Sample at every texel
// centre written through the destination's layout: the same bytes, for every source and target format, odd sizes,
// both filters, every wrap mode, and scaled or offset coordinates that wrap.
TEST(Graphics, BlitCopyGivesTheBytesOfSamplingEveryTexel) {
    const TextureFormat sources[] = {TextureFormat::RGBA32, TextureFormat::ARGB32, TextureFormat::RGB24,
                                     TextureFormat::R8,     TextureFormat::RG16,   TextureFormat::RGBAFloat};
    const RenderTextureFormat targets[] = {RenderTextureFormat::ARGB32,  RenderTextureFormat::ARGBFloat,
                                           RenderTextureFormat::RFloat,  RenderTextureFormat::RGFloat,
                                           RenderTextureFormat::R8,      RenderTextureFormat::RG16,
                                           RenderTextureFormat::ARGBHalf};
    // In order: same size, shrinking, enlarging, a very wide copy of only three rows, and an exact
    // eightfold reduction. The odd widths leave a remainder for code that handles several pixels
    // at a time.
    struct Size {
        int sw, sh, dw, dh;
    } sizes[] = {{37, 23, 37, 23}, {37, 23, 13, 7}, {37, 23, 61, 45}, {1001, 3, 1001, 3}, {256, 64, 32, 8}};
    // The second mapping takes u from 0.25 up to 2.25 and v from 0.1 down to -1.4, so it leaves
    // the 0..1 range on both axes, runs v backwards and makes the three wrap modes give different
    // texels.
    struct Mapping {
        Vector2 scale, offset;
    } mappings[] = {{{1, 1}, {0, 0}}, {{2.0f, -1.5f}, {0.25f, 0.1f}}};
    std::uint32_t seed = 12345;
    // A fixed seed makes each run use the same numbers, and the unsigned arithmetic wraps modulo
    // 2^32 by definition. The upper 24 bits divided by 2^24 fit a float exactly, so results lie in
    // 0..1 with 1 excluded.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    for (TextureFormat sf : sources)
        for (const Size& size : sizes) {
            auto src = std::make_shared<Texture2D>(size.sw, size.sh, sf, false);
            std::vector<Color> colors(static_cast<std::size_t>(size.sw) * size.sh);
            // Red spans -0.2 to just under 1.2, so the source is also fed values outside 0..1; the
            // other channels stay inside.
            for (Color& c : colors) c = Color(next() * 1.4f - 0.2f, next(), next(), next());
            src->SetPixels(colors);
            for (RenderTextureFormat tf : targets)
                for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
                    for (TextureWrapMode wrap :
                         {TextureWrapMode::Repeat, TextureWrapMode::Clamp, TextureWrapMode::Mirror})
                        for (const Mapping& m : mappings) {
                            src->SetFilterMode(filter);
                            src->SetWrapMode(wrap);
                            auto dst = std::make_shared<RenderTexture>(size.dw, size.dh, 0, tf);
                            Graphics::Blit(src, dst, m.scale, m.offset);
                            RenderTextureDescriptor d = dst->Descriptor();
                            // Built from the destination's own descriptor so both buffers share
                            // one layout; otherwise comparing raw bytes would mean nothing.
                            RenderTexture expected(d);
                            auto& want = expected.EditPixels();
                            for (int y = 0; y < size.dh; ++y)
                                for (int x = 0; x < size.dw; ++x) {
                                    // Samples at the texel centre, then applies scale and offset.
                                    // For x = 0 in a 13-wide target u is 0.5 / 13 = 0.038, and the
                                    // second mapping turns it into 0.038 * 2 + 0.25 = 0.327.
                                    const float u = ((x + 0.5f) / size.dw) * m.scale.x + m.offset.x;
                                    const float v = ((y + 0.5f) / size.dh) * m.scale.y + m.offset.y;
                                    want.Set(y * size.dw + x, src->Sample(u, v));
                                }
                            // An exact comparison, so a different rounding in a single channel
                            // fails. ASSERT leaves the test at the first mismatch, and the message
                            // names the combination that caused it.
                            ASSERT_EQ(dst->CpuPixels().Bytes(), want.Bytes())
                                    << "source format " << static_cast<int>(sf) << ", target format "
                                    << static_cast<int>(tf) << ", " << size.sw << "x" << size.sh << " to " << size.dw
                                    << "x" << size.dh << ", filter " << static_cast<int>(filter) << ", wrap "
                                    << static_cast<int>(wrap) << ", scale " << m.scale.x;
                        }
        }
    RenderTexture::SetActive(nullptr);
}

// The copy keeps the sampling geometry of its last few blits: alternating more geometries than it keeps (sources
// of two sizes, two mappings, both filters), from the calling thread and with the rows on the workers, each blit
// still gives the bytes of sampling every texel.
TEST(Graphics, BlitCopyReusedGeometriesGiveTheBytesOfSamplingEveryTexel) {
    std::uint32_t seed = 99;
    // The seed is captured by reference, so the second texture continues the sequence instead of
    // repeating the first one's bytes.
    auto make = [&seed](int side) {
        auto t = std::make_shared<Texture2D>(side, side, TextureFormat::RGBA32, false);
        for (auto& b : t->EditPixels().Bytes()) {
            seed = seed * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(seed >> 24);
        }
        return t;
    };
    const std::shared_ptr<Texture2D> sources[] = {make(1024), make(520)};
    auto dst = std::make_shared<RenderTexture>(128, 128, 0, RenderTextureFormat::ARGB32);
    RenderTexture expected(dst->Descriptor());
    // Two sources, two filters and two offsets make eight geometries, each blitted under both
    // worker limits. Later rounds come back to a geometry after seven others, so both reuse and
    // replacement of kept geometry are exercised.
    for (int round = 0; round < 3; ++round)
        for (const auto& src : sources)
            for (FilterMode filter : {FilterMode::Bilinear, FilterMode::Point})
                for (Vector2 offset : {Vector2(0, 0), Vector2(0.01f, -0.02f)})
                    for (int workers : {-1, 0}) {
                        JobSystem::SetWorkerLimit(workers);
                        src->SetFilterMode(filter);
                        Graphics::Blit(src, dst, Vector2(1, 1), offset);
                        // One expected buffer serves all the blits; that works because the loops
                        // below overwrite each of its 128 x 128 texels every time.
                        auto& want = expected.EditPixels();
                        for (int y = 0; y < 128; ++y)
                            for (int x = 0; x < 128; ++x)
                                want.Set(y * 128 + x,
                                         src->Sample((x + 0.5f) / 128 + offset.x, (y + 0.5f) / 128 + offset.y));
                        ASSERT_EQ(dst->CpuPixels().Bytes(), want.Bytes())
                                << "round " << round << ", source " << src->Width() << ", filter "
                                << static_cast<int>(filter) << ", offset " << offset.x << ", workers " << workers;
                    }
    // The limit belongs to the job system, not to this test, so it must not stay at the last value
    // tried.
    JobSystem::SetWorkerLimit(-1);
    RenderTexture::SetActive(nullptr);
}

TEST(Graphics, BlitRunsANamedBlitShaderAndAShaderOntoItselfReadsASnapshot) {
    ShaderProgram invert;
    // Runs for a destination pixel with its uv and returns the colour to store. Only red is
    // changed, by subtracting it from _Amount: with 1.0, a red of 0.25 becomes 0.75 and a red of 1
    // becomes 0.
    invert.blit = [](const BlitInput& in, const Material& m) {
        const Color c = in.source->Sample(in.uv.x, in.uv.y);
        return Color(m.GetFloat("_Amount") - c.r, c.g, c.b, c.a);
    };
    Shader::Register("Test/Invert", invert);
    Material material(Shader::Find("Test/Invert"));
    material.SetFloat("_Amount", 1.0f);
    auto rt = std::make_shared<RenderTexture>(2, 1, 0, RenderTextureFormat::ARGBFloat);
    rt->EditPixels().Set(0, Color(0.25f, 0, 0, 1));
    rt->EditPixels().Set(1, Color(1, 0, 0, 1));
    Graphics::Blit(rt, rt, material);
    EXPECT_NEAR(rt->CpuPixels().Get(0).r, 0.75f, 1e-6f);
    EXPECT_NEAR(rt->CpuPixels().Get(1).r, 0.0f, 1e-6f);
    Shader::Unregister("Test/Invert");
    EXPECT_EQ(Shader::Find("Test/Invert"), nullptr);
    RenderTexture::SetActive(nullptr);
}

TEST(Graphics, CopyTextureNeedsMatchingSizeAndFormat) {
    Texture2D a(2, 2), b(2, 2), c(4, 4);
    a.SetPixel(1, 1, Color(1, 0, 0, 1));
    EXPECT_TRUE(Graphics::CopyTexture(a, b));
    EXPECT_EQ(b.GetPixel(1, 1), Color(1, 0, 0, 1));
    // Created after the successful copy, so the single error counted below belongs to the size
    // mismatch.
    CapturingLogSink log;
    EXPECT_FALSE(Graphics::CopyTexture(a, c));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST(Graphics, DrawMeshNowCoversExactlyTheProjectedPixels) {
    auto rt = std::make_shared<RenderTexture>(8, 4);
    // DrawMeshNow takes no target or material: it uses the active target and the pass chosen by
    // the last SetPass, so both must be set before the draw.
    RenderTexture::SetActive(rt);
    Material red(Shader::Find("Unlit/Color"));
    red.SetMainColor(Color(1, 0, 0, 1));
    ASSERT_TRUE(red.SetPass(0));
    GL::PushMatrix();
    GL::LoadPixelMatrix();
    // 3 x 2 pixels at (2, 1).
    Graphics::DrawMeshNow(*UnitQuad(), Matrix4x4::TRS(Vector3(2, 1, 0), Quaternion::Identity(), Vector3(3, 2, 1)));
    GL::PopMatrix();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // The quad spans x from 2 to 5 and y from 1 to 3, so pixels whose centres lie inside
            // are columns 2 to 4 of rows 1 and 2, six in all. The upper bounds are exclusive.
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(rt->CpuPixels().Get(y * 8 + x).r, inside ? 1.0f : 0.0f) << x << "," << y;
        }
    EXPECT_EQ(GL::StackDepth(), 0);
    RenderTexture::SetActive(nullptr);
}

TEST(Graphics, ALayeredShaderDrawsItsMeshOncePerLayerMovedByItsVertexFunction) {
    // Three layers of a 1 x 1 pixel quad, each one pixel further right; the fragment shows the layer in red and the
    // last layer drops its pixels, as a shell shader drops the gaps between strands.
    ShaderProgram program;
    program.layers = [](const Material& m) { return m.GetInt("_Layers"); };
    // The layer arrives as a fraction from 0 to 1, not as an index: three layers give 0, 0.5 and
    // 1, so multiplying by 2 shifts them by 0, 1 and 2 pixels.
    program.vertex = [](const VertexInput& v, const Material&, float layer) {
        return v.position + Vector3(layer * 2.0f, 0, 0);
    };
    program.fragment = [](const FragmentInput& in, const Material&) {
        return in.layer >= 1.0f ? Color(0, 0, 0, 0) : Color(0.25f + in.layer * 0.5f, 0, 0, 1);
    };
    program.alphaBlend = true;
    const Shader* shader = Shader::Register("Test/Layers", program);
    auto rt = std::make_shared<RenderTexture>(4, 1);
    RenderTexture::SetActive(rt);
    // Opaque black gives the dropped pixel something to preserve: its alpha of 1 below shows that
    // blending a fragment of alpha 0 left the target as it was.
    GL::Clear(false, true, Color(0, 0, 0, 1));
    Material layered(shader);
    layered.SetInt("_Layers", 3);
    ASSERT_TRUE(layered.SetPass(0));
    GL::PushMatrix();
    GL::LoadPixelMatrix();
    Graphics::DrawMeshNow(*UnitQuad(), Matrix4x4::Identity());
    GL::PopMatrix();
    RenderTexture::SetActive(nullptr);
    const PixelBuffer& p = rt->CpuPixels();
    constexpr float kByte = 1.0f / 255.0f;
    EXPECT_NEAR(p.Get(0).r, 0.25f, kByte);  // layer 0, unmoved
    EXPECT_NEAR(p.Get(1).r, 0.5f, kByte);   // layer 0.5, one pixel on
    EXPECT_EQ(p.Get(2).r, 0.0f);            // the last layer's pixel was dropped
    EXPECT_EQ(p.Get(2).a, 1.0f);
    Shader::Unregister("Test/Layers");
}

TEST(Graphics, AShadersBindReadsTheMaterialOncePerDrawForItsVertexAndFragmentFunctions) {
    // The layers' offset and the colour come through the draw's uniforms; the material itself is not consulted
    // per vertex or pixel.
    static int binds = 0;
    // The counter is static so the lambda can use it without a capture, and it is reset because
    // its value survives if the test runs again in the same process.
    binds = 0;
    ShaderProgram program;
    program.layers = [](const Material&) { return 2; };
    program.bind = [](const Material& m, DrawUniforms& u) {
        ++binds;
        u.floats[0] = m.GetFloat("_Step");
        u.colors[0] = m.GetColor("_Color");
    };
    program.vertex = [](const VertexInput& v, const Material&, float layer) {
        return v.position + Vector3(layer * v.uniforms->floats[0], 0, 0);
    };
    program.fragment = [](const FragmentInput& in, const Material&) {
        return in.uniforms->colors[0] * (0.5f + 0.5f * in.layer);
    };
    const Shader* shader = Shader::Register("Test/Bound", program);
    Material material(shader);
    material.SetFloat("_Step", 2.0f);
    material.SetColor("_Color", Color(1, 0.5f, 0, 1));
    PixelBuffer target(4, 1, 1, PixelLayout::RGBAF);
    const long written = detail::RasterizeMesh(target, *UnitQuad(), -1, Matrix4x4::Ortho(0, 4, 0, 1, -1, 1), material,
                                               false);
    // One bind serves both layers. Each layer then writes one pixel, which makes two: layer 0 at x
    // = 0 with the colour halved, alpha included, and layer 1 at x = 2 with the full colour.
    EXPECT_EQ(binds, 1);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(target.Get(0), Color(0.5f, 0.25f, 0, 0.5f));  // layer 0
    EXPECT_EQ(target.Get(2), Color(1, 0.5f, 0, 1));         // layer 1, two pixels on
    EXPECT_EQ(target.Get(1), Color(0, 0, 0, 0));
    Shader::Unregister("Test/Bound");
}

TEST(Graphics, ALargeTargetDrawnInBandsOfRowsGetsTheBytesOfOnePass) {
    // A lit-looking sphere over most of a 256 x 256 target: its triangles cross the bands' edges everywhere.
    ShaderProgram program;
    program.fragment = [](const FragmentInput& in, const Material&) {
        return Color(in.uv.x, in.uv.y, in.normal.z * 0.5f + 0.5f, 1);
    };
    const Shader* shader = Shader::Register("Test/Bands", program);
    Material material(shader);
    const auto sphere = test::MakeUvSphereMesh(40, 30, 0.9f);
    const Matrix4x4 clip = Matrix4x4::Ortho(-1, 1, -1, 1, -1, 1);
    PixelBuffer one(256, 256, 1, PixelLayout::RGBA8), bands(256, 256, 1, PixelLayout::RGBA8);
    // The starting depth of 2 lies outside the -1..1 span of clip-space depth, so pixels the
    // sphere misses keep a recognisable value in both buffers.
    std::vector<float> depthOne(256 * 256, 2.0f), depthBands(256 * 256, 2.0f);
    detail::DepthTarget targetOne{depthOne.data(), true}, targetBands{depthBands.data(), true};
    const long a = detail::RasterizeMesh(one, *sphere, -1, clip, material, false, &targetOne);
    // Apart from its own buffers, this call differs from the one above only in the final true,
    // which asks for the bands.
    const long b = detail::RasterizeMesh(bands, *sphere, -1, clip, material, false, &targetBands, nullptr, nullptr,
                                         true);
    // Guards against an empty comparison. A disc of radius 0.9 in a square of side 2 fills about
    // 64 percent of it, so more than half the pixels must be written.
    EXPECT_GT(a, 256 * 256 / 2);
    EXPECT_EQ(a, b);
    EXPECT_EQ(one.Bytes(), bands.Bytes());
    EXPECT_EQ(depthOne, depthBands);
    Shader::Unregister("Test/Bands");
}

TEST(Graphics, CoveringLayersDrawnLastToFirstGiveTheBytesOfDrawingThemInOrderWithFewerFragments) {
    // Eight shells of a sphere, pushed out a little more each; a pixel of a shell is drawn (alpha 1) where a
    // checker of the layer's own size says so, else dropped (alpha 0), as hair strands end at different heights.
    ShaderProgram program;
    program.alphaBlend = true;
    program.layers = [](const Material&) { return 8; };
    program.vertex = [](const VertexInput& v, const Material&, float layer) { return v.position * (1 + 0.1f * layer); };
    program.fragment = [](const FragmentInput& in, const Material&) {
        // The checker goes from 2 cells on the innermost shell to 16 on the outermost, so the gaps
        // of different shells do not line up and inner shells show through outer ones.
        const int cells = 2 + static_cast<int>(in.layer * 14);
        const bool drawn = (static_cast<int>(in.uv.x * cells) + static_cast<int>(in.uv.y * cells)) % 3 != 0;
        // Alpha must be exactly 0 or 1 here. A fragment then either replaces the pixel or leaves
        // it, so the last layer drawn at a pixel decides it and the layers beneath can be skipped;
        // a partial alpha would need them.
        return drawn ? Color(in.layer, in.uv.x, in.uv.y, 1) : Color(0, 0, 0, 0);
    };
    const Shader* inOrder = Shader::Register("Test/InOrder", program);
    // Set after the first registration, so the two shaders differ in this flag alone.
    program.layersCover = true;
    const Shader* covering = Shader::Register("Test/Covering", program);
    const auto sphere = test::MakeUvSphereMesh(24, 16, 0.8f);
    const Matrix4x4 clip = Matrix4x4::Ortho(-1, 1, -1, 1, -1, 1);
    PixelBuffer a(96, 96, 1, PixelLayout::RGBA8), b(96, 96, 1, PixelLayout::RGBA8);
    a.Fill(Color(0.1f, 0.2f, 0.3f, 1));
    b.Fill(Color(0.1f, 0.2f, 0.3f, 1));
    const long all = detail::RasterizeMesh(a, *sphere, -1, clip, Material(inOrder), false);
    const long fewer = detail::RasterizeMesh(b, *sphere, -1, clip, Material(covering), false);
    EXPECT_EQ(a.Bytes(), b.Bytes());
    EXPECT_LT(fewer, all);
    Shader::Unregister("Test/InOrder");
    Shader::Unregister("Test/Covering");
}

TEST(Graphics, CommandBufferRunsItsCommandsInOrder) {
    auto rt = std::make_shared<RenderTexture>(4, 4);
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    material->SetMainColor(Color(0, 0, 1, 1));
    CommandBuffer cb("quad");
    cb.SetRenderTarget(rt);
    cb.ClearRenderTarget(true, true, Color(0, 1, 0, 1));
    cb.SetViewProjectionMatrices(Matrix4x4::Identity(), Matrix4x4::Ortho(0, 1, 0, 1, -1, 1));
    // Halving x makes the quad cover 0 to 0.5 of a view that is 1 wide, which is columns 0 and 1
    // of 4. Recorded after the clear, since a clear run later would wipe the blue.
    cb.DrawMesh(UnitQuad(), Matrix4x4::Scale(Vector3(0.5f, 1, 1)), material);
    Graphics::ExecuteCommandBuffer(cb);
    // Running the buffer does not use it up: the four recorded commands are still there
    // afterwards.
    EXPECT_EQ(cb.CommandCount(), 4);
    EXPECT_EQ(rt->CpuPixels().Get(0), Color(0, 0, 1, 1));  // left half drawn
    EXPECT_EQ(rt->CpuPixels().Get(3), Color(0, 1, 0, 1));  // right half keeps the clear
    RenderTexture::SetActive(nullptr);
}

TEST(Graphics, MaterialsCopyIntoIndependentInstancesAndFailSetPassWithoutAShader) {
    Material shared(Shader::Find("Standard"), "Skin");
    shared.SetColor("_Color", Color(1, 0, 0, 1));
    shared.EnableKeyword("_NORMALMAP");
    // The copy takes over colours and keywords, but later changes stay on one side: turning the
    // instance green leaves the shared material red.
    Material instance(shared);
    instance.SetColor("_Color", Color(0, 1, 0, 1));
    EXPECT_EQ(shared.GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_TRUE(instance.IsKeywordEnabled("_NORMALMAP"));
    EXPECT_EQ(shared.RenderQueue(), 2000);
    instance.SetRenderQueue(3001);
    EXPECT_EQ(instance.RenderQueue(), 3001);
    EXPECT_EQ(instance.GetTextureScale("_MainTex"), Vector2(1, 1));
    Material empty(nullptr);
    // SetPass reports failure through its result, both for a material with no shader and for pass
    // 1 of the Standard shader, so callers must check it before drawing.
    EXPECT_FALSE(empty.SetPass(0));
    EXPECT_FALSE(shared.SetPass(1));
}

}  // namespace
}  // namespace engine
