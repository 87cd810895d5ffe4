/*
 * Checks painting from end to end: which texels a brush changes, how previews and undo states stay
 * level with the committed texture, and what activation starts from. Most tests build a surface
 * with MakePaintable, send a brush one hit and read Current()->CpuPixels(). Expected values are
 * worked out separately from texel centres: on the unit quad, texel x of n lies at (x + 0.5) / n -
 * 0.5. Step() advances frames, which is when previews are hidden and the background undo copy
 * runs.
 */
#include "engine/paint/Paintable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Color32.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/detail/TexelIndex.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace engine {
namespace {

const Color kWhite(1, 1, 1, 1);
const Color kRed(1, 0, 0, 1);

// Builds surfaces and brushes for the tests. _paintable names the surface made last, so a test
// that makes several in a loop has to finish with one before making the next.
class PaintTest : public test::EngineFixture {
protected:
    // A paintable on a mesh with one float texture (exact values, no 8-bit rounding).
    PaintableTexture* MakePaintable(std::shared_ptr<Mesh> mesh, int size, Color fill = kWhite) {
        GameObject* go = GameObject::Create("Surface");
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Texture")));
        _paintable = go->AddComponent<Paintable>();
        PaintableTexture* texture = go->AddComponent<PaintableTexture>();
        // Size, format and fill have to be set before Activate, which reads them once to create
        // the render texture. The material has no texture in its slot, so the painting starts from
        // the fill.
        texture->SetSize(size, size);
        texture->SetFormat(RenderTextureFormat::ARGBFloat);
        texture->SetFillColor(fill);
        _paintable->Activate();
        return texture;
    }
    template <class Brush>
    Brush* MakeBrush() {
        return GameObject::Create("Brush")->AddComponent<Brush>();
    }
    Paintable* _paintable = nullptr;
};

TEST_F(PaintTest, SpherePaintsExactlyTheTexelsWhoseSurfacePointIsInside_Quad) {
    PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 32);
    auto* brush = MakeBrush<PaintSphere>();
    brush->SetColor(kRed);
    brush->SetRadius(0.23f);
    brush->SetBlendMode(BlendMode::Replace);
    // Huge hardness flattens the falloff, so texels close to the rim are changed as clearly as
    // those in the middle.
    brush->SetHardness(1e6f);
    const Vector3 centre(0.1f, -0.05f, 0.0f);
    brush->HandleHitPoint(false, 0, 1.0f, 0, centre, Quaternion::Identity());

    int expected = 0;
    const auto& pixels = texture->Current()->CpuPixels();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // World position of the texel centre on the unit quad: x = 0 gives -0.484375 and x =
            // 31 gives 0.484375.
            const Vector3 p((x + 0.5f) / 32 - 0.5f, (y + 0.5f) / 32 - 0.5f, 0);
            const float d = Vector3::Distance(p, centre);
            // A centre this close to the rim could fall on either side through float rounding,
            // which would make the exact comparison below meaningless.
            ASSERT_GT(std::fabs(d - 0.23f), 1e-4f) << "fixture puts a texel centre on the rim";
            const bool inside = d < 0.23f;
            expected += inside;
            EXPECT_EQ(pixels.Get(y * 32 + x) == kWhite, !inside) << x << "," << y;
        }
    EXPECT_EQ(brush->LastChangedCount(), expected);
    // Guards against a pass with hardly any paint: the disc covers about pi * 0.23 * 0.23 * 1024,
    // or 170 texels.
    EXPECT_GT(expected, 100);
}

TEST_F(PaintTest, AStretchedSurfaceIsPaintedByWorldDistance) {
    PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 32);
    // The scale is set after activation, when texel points were already laid out from the unscaled
    // mesh, so the brush has to apply the transform at the time of the hit.
    _paintable->GetTransform()->SetLocalScale(Vector3(2, 1, 1));  // 2 x 1 world units
    auto* brush = MakeBrush<PaintSphere>();
    brush->SetColor(kRed);
    brush->SetRadius(0.31f);
    brush->SetBlendMode(BlendMode::Replace);
    brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3::Zero(), Quaternion::Identity());
    const auto& pixels = texture->Current()->CpuPixels();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The 32 columns now span 2 world units and the rows still 1, so a round brush is an
            // ellipse in texels: radius 0.31 reaches about 5 columns but 10 rows.
            const Vector3 world(((x + 0.5f) / 32 - 0.5f) * 2, (y + 0.5f) / 32 - 0.5f, 0);
            // Hardness is left at its default, so the check is whether a texel changed at all and
            // not which colour it reached.
            EXPECT_EQ(pixels.Get(y * 32 + x) == kWhite, world.Magnitude() >= 0.31f) << x << "," << y;
        }
}

TEST_F(PaintTest, SpherePaintsExactlyTheTexelsWhoseSurfacePointIsInside_SphereMesh) {
    const float radius = 0.5f, brushRadius = 0.15f, band = 0.01f;  // band > the facets' distance from the ideal sphere
    PaintableTexture* texture = MakePaintable(test::MakeUvSphereMesh(48, 24, radius), 128);
    _paintable->GetTransform()->SetPosition(Vector3(2, 0, 0));
    auto* brush = MakeBrush<PaintSphere>();
    brush->SetColor(kRed);
    brush->SetRadius(brushRadius);
    brush->SetBlendMode(BlendMode::Replace);
    // The hit lies on the ideal sphere, moved by the object's position, as are the texel points it
    // is compared with below.
    const Vector3 hit = Vector3(2, 0, 0) + test::UvSpherePoint(0.1f, 0.6f, radius);
    brush->HandleHitPoint(false, 0, 1.0f, 0, hit, Quaternion::Identity());

    const auto& pixels = texture->Current()->CpuPixels();
    int inside = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const Vector3 p = Vector3(2, 0, 0) + test::UvSpherePoint((x + 0.5f) / 128, (y + 0.5f) / 128, radius);
            const float d = Vector3::Distance(p, hit);
            const bool changed = !(pixels.Get(y * 128 + x) == kWhite);
            // Texels between 0.14 and 0.16 from the hit are not judged, because there the flat
            // facets and the ideal sphere may disagree.
            if (d < brushRadius - band) {
                EXPECT_TRUE(changed) << x << "," << y;
                ++inside;
            }
            if (d > brushRadius + band) {
                EXPECT_FALSE(changed) << x << "," << y;
            }
        }
    EXPECT_GT(inside, 50);
}

TEST_F(PaintTest, APreviewShowsForOneFrameAndCommitsNothing) {
    PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 16);
    std::vector<bool> modified;
    texture->OnModified.Subscribe([&](bool preview) { modified.push_back(preview); });
    auto* brush = MakeBrush<PaintSphere>();
    brush->SetColor(kRed);
    brush->SetRadius(0.2f);
    brush->HandleHitPoint(true, 0, 1.0f, 0, Vector3::Zero(), Quaternion::Identity());

    // Fetched once and asked again after the frame: the texture is swapped in the slot of this
    // same material.
    const auto material = _paintable->GetComponent<MeshRenderer>()->GetMaterial();
    EXPECT_NE(texture->Shown(), texture->Current());
    EXPECT_EQ(material->GetTexture("_MainTex"), texture->Shown());
    // Texel (8, 8) of 16 has its centre at (0.03125, 0.03125), about 0.044 from the hit and well
    // inside the radius of 0.2.
    EXPECT_FALSE(texture->Shown()->CpuPixels().Get(8 * 16 + 8) == kWhite);
    for (int i = 0; i < 16 * 16; ++i) ASSERT_EQ(texture->Current()->CpuPixels().Get(i), kWhite);
    EXPECT_EQ(modified, std::vector<bool>{true});

    // The next frame runs OnFrame, which drops the preview and puts the committed texture back
    // into the slot.
    Step();
    EXPECT_EQ(texture->Shown(), texture->Current());
    EXPECT_EQ(material->GetTexture("_MainTex"), texture->Current());
    EXPECT_EQ(texture->Current()->CpuPixels().Get(8 * 16 + 8), kWhite);
}

// The preview texture is kept between frames and brought level with the committed one by copying only where the
// two may differ: the last preview's texels and what was written to the committed texture since.
TEST_F(PaintTest, AlternatingPreviewsAndStrokesCopyOnlyWhatDiffersIntoThePreview) {
    // Three ways to change the committed texture between two previews: a stroke reports its
    // rectangle, a direct edit reports none, and an undo reports the region it restored.
    enum class Write { Stroke, DirectEdit, Undo };
    constexpr int kSize = 200;  // several undo tiles
    // Smallest rectangle around the texels where two buffers differ. When none differ, x1 stays -1
    // and the result is an empty rectangle.
    auto bounds = [](const PixelBuffer& a, const PixelBuffer& b) {
        int x0 = kSize, y0 = kSize, x1 = -1, y1 = -1;
        for (int i = 0; i < a.PixelCount(); ++i) {
            if (a.Get(i) == b.Get(i)) continue;
            x0 = std::min(x0, i % kSize), x1 = std::max(x1, i % kSize);
            y0 = std::min(y0, i / kSize), y1 = std::max(y1, i / kSize);
        }
        return x1 < 0 ? RectInt() : RectInt(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    };
    // Bounding box of both rectangles, the same rule MarkPreviewDiffers uses to collect regions.
    auto join = [](const RectInt& a, const RectInt& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return RectInt(x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0);
    };
    for (Write write : {Write::Stroke, Write::DirectEdit, Write::Undo}) {
        SCOPED_TRACE(static_cast<int>(write));
        PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), kSize);
        texture->SetUndoRedo(UndoRedoType::FullTextureCopy);
        auto* brush = MakeBrush<PaintSphere>();
        brush->SetColor(kRed);
        brush->SetRadius(0.05f);
        brush->SetBlendMode(BlendMode::Replace);
        const Vector3 previewAt(-0.2f, -0.1f, 0), strokeAt(0.25f, 0.3f, 0);
        // The undo case needs a stored state and a stroke on top of it before the first preview,
        // so that Undo has something to take back later.
        if (write == Write::Undo) {
            texture->StoreState();
            brush->HandleHitPoint(false, 0, 1.0f, 0, strokeAt, Quaternion::Identity());
        }
        Step();

        brush->HandleHitPoint(true, 0, 1.0f, 0, previewAt, Quaternion::Identity());
        // Held across frames to show later that the hidden texture is used again and not replaced
        // by a new one.
        const std::shared_ptr<RenderTexture> preview = texture->Shown();
        ASSERT_NE(preview, texture->Current());
        const RectInt previewed = bounds(preview->CpuPixels(), texture->Current()->CpuPixels());
        ASSERT_GT(previewed.width, 0);
        Step();
        ASSERT_EQ(texture->Shown(), texture->Current());

        // Forgets earlier changes, so that the region read after the switch holds just the write
        // made in it.
        texture->Current()->ClearChangedRegion();
        switch (write) {
            case Write::Stroke:
                brush->HandleHitPoint(false, 0, 1.0f, 0, strokeAt, Quaternion::Identity());
                break;
            case Write::DirectEdit:
                // One texel is written, but EditPixels() without a rectangle does not say where,
                // so the next preview has to copy all 200 x 200 texels.
                texture->Current()->EditPixels().Set(5, kRed);
                break;
            case Write::Undo:
                ASSERT_TRUE(texture->Undo());
                break;
        }
        const RectInt written = texture->Current()->ChangedRegion();
        preview->ClearChangedRegion();
        // Opens a preview without painting, so its buffer must equal the committed pixels and its
        // changed region is purely what was copied to get there.
        const PixelBuffer* shown = texture->BeginPaint(true);
        EXPECT_EQ(texture->Shown(), preview) << "the same preview texture";
        ASSERT_EQ(shown, &preview->CpuPixels());
        EXPECT_TRUE(shown->Bytes() == texture->Current()->CpuPixels().Bytes()) << "level with the committed texels";
        const RectInt copied = preview->ChangedRegion();
        if (write == Write::DirectEdit) {
            EXPECT_EQ(copied, RectInt(0, 0, kSize, kSize)) << "an unreported write may be anywhere";
        } else {
            // The sphere is 0.1 wide, about 20 of 200 texels. A write spanning half the texture
            // would make the check on the copied region below say little.
            EXPECT_LT(written.width, kSize / 2);
            // The two hits lie apart, around texels (60, 80) and (150, 160), so the copy has to
            // cover both: old preview paint to remove and new committed paint to take over.
            EXPECT_EQ(copied, join(previewed, written));
        }
        // Closes the operation opened by BeginPaint above, with the same preview flag.
        texture->EndPaint(true);
        Object::Destroy(_paintable->GetGameObject());
        Object::Destroy(brush->GetGameObject());
        Step();
    }
}

TEST_F(PaintTest, UndoRestoresStoredStatesUpToTheLimitAndRedoReappliesThem) {
    PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 8);
    texture->SetUndoRedo(UndoRedoType::FullTextureCopy);
    texture->SetStatesLimit(2);
    auto* brush = MakeBrush<PaintSphere>();
    brush->SetBlendMode(BlendMode::Replace);
    brush->SetRadius(0.05f);
    const Color colours[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    // Texel (4, 4) has its centre at 4.5 / 8 - 0.5 = 0.0625, exactly the hit point below. Texels
    // are 0.125 apart and the radius is 0.05, so each stroke changes this one texel.
    const int centre = 4 * 8 + 4;
    for (const Color& c : colours) {
        // Stored before the stroke, so the three states hold white, red and green. With a limit of
        // 2, white is dropped when green is stored.
        texture->StoreState();
        brush->SetColor(c);
        brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3(0.0625f, 0.0625f, 0), Quaternion::Identity());
    }
    auto at = [&] { return texture->Current()->CpuPixels().Get(centre); };
    EXPECT_EQ(at(), colours[2]);
    // The texel goes from blue back to green and then to red, the older of the two states still
    // kept.
    EXPECT_TRUE(texture->Undo());
    EXPECT_EQ(at(), colours[1]);
    EXPECT_TRUE(texture->Undo());
    EXPECT_EQ(at(), colours[0]);
    EXPECT_FALSE(texture->Undo());  // the oldest state (white) was dropped by the limit
    EXPECT_FALSE(texture->CanUndo());
    // Redo moves one step forward from red, so it shows green and not the blue that was painted
    // last.
    EXPECT_TRUE(texture->Redo());
    EXPECT_EQ(at(), colours[1]);
}

TEST_F(PaintTest, WithoutFullCopyUndoStoresNothing) {
    PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 8);
    // The mode is left at its default, None, so KeepsStates() is false although the states limit
    // is 10.
    texture->StoreState();
    EXPECT_FALSE(texture->CanUndo());
}

TEST_F(PaintTest, AMirroredDecalIsMirrored) {
    auto decalTexture = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32);
    decalTexture->SetPixels({Color(1, 0, 0, 1), Color(0, 0, 1, 1)});  // left red, right blue
    // Point filtering keeps red and blue from mixing at the middle, and clamping keeps one edge
    // from taking its colour from the other.
    decalTexture->SetFilterMode(FilterMode::Point);
    decalTexture->SetWrapMode(TextureWrapMode::Clamp);
    auto probe = [&](Vector3 scale, int x, int y) {
        // A new surface for each probe, so no paint from an earlier decal can be mistaken for this
        // one's.
        PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 16);
        auto* decal = MakeBrush<PaintDecal>();
        decal->SetTexture(decalTexture);
        decal->SetRadius(0.4f);
        decal->SetScale(scale);
        decal->SetBlendMode(BlendMode::Replace);
        decal->HandleHitPoint(false, 0, 1.0f, 0, Vector3::Zero(), Quaternion::Identity());
        const Color c = texture->Current()->CpuPixels().Get(y * 16 + x);
        Object::DestroyImmediate(texture->GetGameObject());
        Object::DestroyImmediate(decal->GetGameObject());
        return c;
    };
    // Columns 4 and 11 have their centres at -0.21875 and 0.21875, one in each half of the decal.
    // Column 0, at -0.46875, lies beyond the radius of 0.4.
    EXPECT_EQ(probe(Vector3(1, 1, 1), 4, 8), Color(1, 0, 0, 1));
    EXPECT_EQ(probe(Vector3(1, 1, 1), 11, 8), Color(0, 0, 1, 1));
    // The negative x scale swaps the halves. The decal must still be painted, not skipped as if it
    // faced away.
    EXPECT_EQ(probe(Vector3(-1, 1, 1), 4, 8), Color(0, 0, 1, 1));
    EXPECT_EQ(probe(Vector3(-1, 1, 1), 11, 8), Color(1, 0, 0, 1));
    EXPECT_EQ(probe(Vector3(-1, 1, 1), 0, 8), kWhite);  // outside the decal's square
}

TEST_F(PaintTest, BlendModesCombineColourAndTexelByTheirRule) {
    const Color dst(0.4f, 0.4f, 0.4f, 1.0f), c(0.8f, 0.2f, 0.6f, 0.5f);
    const float s = 0.5f;  // opacity; a flat brush (huge hardness) so the falloff is 1
    struct Case {
        BlendMode mode;
        Color expected;
    };
    // Each result moves the texel part of the way to the mode's target. In red, AlphaBlend gives
    // 0.4 + 0.4 * 0.5 * 0.5 = 0.5, since the brush's alpha weighs in too; Replace gives 0.6, and
    // Multiply 0.4 + (0.32 - 0.4) * 0.5 = 0.36. The Minimum and Maximum colours are the
    // channel-wise results for dst and c, written out.
    const Case cases[] = {
            {BlendMode::AlphaBlend, dst + (c - dst) * (s * c.a)},
            {BlendMode::Additive, dst + c * s},
            {BlendMode::Subtractive, dst - c * s},
            {BlendMode::Replace, dst + (c - dst) * s},
            {BlendMode::Multiply, dst + (dst * c - dst) * s},
            {BlendMode::Minimum, dst + (Color(0.4f, 0.2f, 0.4f, 0.5f) - dst) * s},
            {BlendMode::Maximum, dst + (Color(0.8f, 0.4f, 0.6f, 1.0f) - dst) * s},
    };
    for (const Case& k : cases) {
        PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 4, dst);
        auto* brush = MakeBrush<PaintSphere>();
        brush->SetColor(c);
        brush->SetOpacity(s);
        brush->SetHardness(1e9f);
        // The radius reaches far past the quad, so all 16 texels get the same strength and reading
        // any one of them would do.
        brush->SetRadius(10.0f);
        brush->SetBlendMode(k.mode);
        brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3::Zero(), Quaternion::Identity());
        const Color got = texture->Current()->CpuPixels().Get(5);
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_NEAR(got[ch], k.expected[ch], 1e-4f) << static_cast<int>(k.mode) << " " << ch;
        Object::DestroyImmediate(texture->GetGameObject());
        Object::DestroyImmediate(brush->GetGameObject());
    }
}

TEST_F(PaintTest, ChannelMaskBlurAndReplaceOriginal) {
    PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 4, Color(0.5f, 0.5f, 0.5f, 1.0f));
    auto* brush = MakeBrush<PaintSphere>();
    brush->SetHardness(1e9f);
    brush->SetRadius(10.0f);
    // Differs from the start in all four channels, so green, blue or alpha would show it if the
    // channel mask were ignored.
    brush->SetColor(Color(1, 1, 1, 0));
    brush->SetBlendMode(BlendMode::Replace);
    brush->SetChannelMask(Vector4(1, 0, 0, 0));
    brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3::Zero(), Quaternion::Identity());
    EXPECT_EQ(texture->Current()->CpuPixels().Get(0), Color(1, 0.5f, 0.5f, 1));  // only red written

    // One bright texel in a dark field: blur spreads it over its 3 x 3 neighbourhood.
    texture->Clear(Color(0, 0, 0, 1));
    // Written past Clear, so the original used by the erasing step below stays black at this
    // texel.
    texture->Current()->EditPixels().Set(5, Color(0.9f, 0, 0, 1));
    brush->SetChannelMask(Vector4(1, 1, 1, 1));
    brush->SetBlendMode(BlendMode::Blur);
    // Blur has to read the texels as they were before the stroke. Read in row order from already
    // blurred ones, texel 5 would get (0.9 + 4 * 0.1) / 9, about 0.144, instead of 0.1.
    brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3::Zero(), Quaternion::Identity());
    const auto& p = texture->Current()->CpuPixels();
    EXPECT_NEAR(p.Get(5).r, 0.1f, 1e-5f);   // centre: 0.9 / 9
    EXPECT_NEAR(p.Get(0).r, 0.1f, 1e-5f);   // corner neighbour, edge texels clamp
    EXPECT_NEAR(p.Get(15).r, 0.0f, 1e-6f);  // out of reach

    // Erasing goes back to the texture as it was at the last Clear.
    brush->SetBlendMode(BlendMode::ReplaceOriginal);
    brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3::Zero(), Quaternion::Identity());
    EXPECT_EQ(texture->Current()->CpuPixels().Get(5), Color(0, 0, 0, 1));
}

TEST_F(PaintTest, AMaskOfAnotherSizeScalesTheStrengthWhereItLies) {
    PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 4, Color(0, 0, 0, 1));
    // A 2 x 2 mask over the 4 x 4 texture: its left column blocks, the lower right lets half through.
    auto mask = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBAFloat, false);
    // The red channel carries the strength. The texture starts black and is replaced with white,
    // so each painted texel's red equals the mask value that applied to it.
    mask->SetPixel(0, 0, Color(0, 0, 0, 1));
    mask->SetPixel(0, 1, Color(0, 0, 0, 1));
    mask->SetPixel(1, 0, Color(0.5f, 0, 0, 1));
    mask->SetPixel(1, 1, Color(1, 1, 1, 1));
    texture->SetMaskTexture(mask);
    auto* brush = MakeBrush<PaintSphere>();
    brush->SetHardness(1e9f);
    brush->SetRadius(10.0f);
    brush->SetBlendMode(BlendMode::Replace);
    brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3::Zero(), Quaternion::Identity());
    const auto& p = texture->Current()->CpuPixels();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Column 1 has its centre at 0.375 of the width, still inside the mask's first column.
            // A bilinear read would mix in a quarter of the second column, so the expected 0
            // demands the nearest mask texel.
            const float expected = x < 2 ? 0.0f : (y < 2 ? 0.5f : 1.0f);
            EXPECT_NEAR(p.Get(y * 4 + x).r, expected, 1e-5f) << x << "," << y;
        }
    texture->SetMaskTexture(nullptr);
    brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3::Zero(), Quaternion::Identity());
    EXPECT_EQ(texture->Current()->CpuPixels().Get(0), kWhite) << "without a mask it paints everywhere";
}

TEST_F(PaintTest, BrushesPaintOnlyActivatedTexturesOfTheirGroupAndRaiseModifiedOncePerHit) {
    PaintableTexture* first = MakePaintable(test::MakeQuadMesh(1.0f), 8);
    // Added after the paintable was activated, and a further call on the paintable would do
    // nothing, so this texture is activated by itself below.
    PaintableTexture* other = _paintable->GetGameObject()->AddComponent<PaintableTexture>();
    other->SetGroup(1);
    other->SetSize(8, 8);
    other->Activate();
    int firstEvents = 0, otherEvents = 0;
    first->OnModified.Subscribe([&](bool) { ++firstEvents; });
    other->OnModified.Subscribe([&](bool) { ++otherEvents; });
    auto* brush = MakeBrush<PaintSphere>();
    brush->SetGroup(1);
    brush->SetColor(kRed);
    // A line is one paint operation however long it is, so the texture in the brush's group raises
    // its event once.
    brush->HandleHitLine(false, 0, 1.0f, 0, Vector3(-0.3f, 0, 0), Vector3(0.3f, 0, 0), Quaternion::Identity(), false);
    EXPECT_EQ(firstEvents, 0);
    EXPECT_EQ(otherEvents, 1);
    // More than one row of 8 texels, so the line left a band and not just a few dots.
    EXPECT_GT(brush->LastChangedCount(), 8);
    // A miss has to reset the count from the previous hit and must not raise the event.
    brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3(5, 5, 5), Quaternion::Identity());  // nothing near
    EXPECT_EQ(brush->LastChangedCount(), 0);
    EXPECT_EQ(otherEvents, 1);
}

TEST_F(PaintTest, ABoundModelPaintsItsOwnMeshIntoThePaintablesTextures) {
    PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 16);
    GameObject* beard = GameObject::Create("Beard");
    // Five units from the paintable's own quad, so a hit here can reach the beard's mesh and
    // nothing else.
    beard->GetTransform()->SetPosition(Vector3(5, 0, 0));
    beard->AddComponent<MeshFilter>()->SetSharedMesh(test::MakeQuadMesh(1.0f));
    // The paintable is already activated, so binding starts the texel index of the beard's mesh at
    // once.
    beard->AddComponent<PaintableModel>()->SetPaintable(_paintable);
    // Adds the renderer to the paintable's list; the paint itself gets through because of the
    // PaintableModel bound above.
    _paintable->AddOtherRenderer(beard->AddComponent<MeshRenderer>());
    EXPECT_EQ(_paintable->OtherRenderers().size(), 1u);
    auto* brush = MakeBrush<PaintSphere>();
    brush->SetColor(kRed);
    brush->SetRadius(0.1f);
    brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3(5, 0, 0), Quaternion::Identity());
    // Texel (8, 8) lies about 0.044 from the centre of the beard's quad, inside the radius of 0.1,
    // while texel 0 is in a far corner.
    EXPECT_FALSE(texture->Current()->CpuPixels().Get(8 * 16 + 8) == kWhite);  // through the beard's mesh
    EXPECT_EQ(texture->Current()->CpuPixels().Get(0), kWhite);
}

TEST_F(PaintTest, ActivationRaisesItsEventOnceAndAClearBeforeActivationBecomesTheStart) {
    GameObject* go = GameObject::Create("Skin");
    go->AddComponent<MeshFilter>()->SetSharedMesh(test::MakeQuadMesh(1.0f));
    auto* paintable = go->AddComponent<Paintable>();
    auto* texture = go->AddComponent<PaintableTexture>();
    texture->SetSize(4, 4);
    auto start = std::make_shared<Texture2D>(2, 2);
    start->SetPixels(std::vector<Color>(4, Color(0, 1, 0, 1)));
    // Nothing is painted yet: Clear only remembers the texture and tint for Activate. The tint
    // halves red, which is 0 in this texture, so the result stays pure green.
    texture->Clear(start, Color(0.5f, 1, 1, 1));
    int activations = 0;
    paintable->OnActivated.Subscribe([&] { ++activations; });
    paintable->Activate();
    paintable->Activate();
    EXPECT_EQ(activations, 1);
    ASSERT_TRUE(texture->IsActivated());
    EXPECT_EQ(texture->Current()->Width(), 2);  // the texture's own size
    // Compared as Color32 because the default format stores 8 bits per channel.
    EXPECT_EQ(Color32(texture->Current()->CpuPixels().Get(0)), Color32(Color(0, 1, 0, 1)));
    auto copy = texture->GetReadableCopy();
    EXPECT_EQ(Color32(copy->GetPixel(1, 1)), Color32(Color(0, 1, 0, 1)));
}

// Activation starts the painting from the starting texture as sampled at the texel centres, tinted, whatever the
// formats (the untinted copy takes the blit's fast rows), or from the fill colour.
TEST_F(PaintTest, ActivationStartsFromTheSampledStartingTextureOrTheFill) {
    // The white tints take the row sampler and the last case the tinted loop per texel; both have
    // to give the same bytes as calling Sample directly.
    struct Case {
        TextureFormat source;
        RenderTextureFormat target;
        FilterMode filter;
        Color tint;
    } cases[] = {{TextureFormat::RGBA32, RenderTextureFormat::ARGB32, FilterMode::Bilinear, kWhite},
                 {TextureFormat::RGBAFloat, RenderTextureFormat::ARGB32, FilterMode::Point, kWhite},
                 {TextureFormat::RGB24, RenderTextureFormat::ARGBFloat, FilterMode::Bilinear, kWhite},
                 {TextureFormat::RGBA32, RenderTextureFormat::ARGB32, FilterMode::Bilinear, Color(0.5f, 1, 0.25f, 1)}};
    std::uint32_t seed = 9;
    for (const Case& c : cases) {
        auto start = std::make_shared<Texture2D>(37, 23, c.source, false);
        std::vector<Color> colors(37 * 23);
        for (Color& color : colors) {
            seed = seed * 1664525u + 1013904223u;
            // A fixed seed gives the same colours on each run. Blue is divided by 200, so it
            // reaches 1.275 and also tests values above 1 on their way into each format.
            color = Color((seed >> 8 & 255) / 255.0f, (seed >> 16 & 255) / 255.0f, (seed & 255) / 200.0f, 0.8f);
        }
        start->SetPixels(colors);
        start->SetFilterMode(c.filter);
        GameObject* go = GameObject::Create("Skin");
        // There is no renderer on this object, so activation has no slot to read or fill and works
        // from the component's own settings.
        auto* texture = go->AddComponent<PaintableTexture>();
        texture->SetFormat(c.target);
        texture->Clear(start, c.tint);
        texture->Activate();
        // Shares the painted texture's descriptor, so Set converts colours the same way and the
        // raw bytes can be compared.
        RenderTexture expected(texture->Current()->Descriptor());
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                expected.EditPixels().Set(y * 37 + x, start->Sample((x + 0.5f) / 37, (y + 0.5f) / 23) * c.tint);
        EXPECT_TRUE(texture->Current()->CpuPixels().Bytes() == expected.CpuPixels().Bytes())
                << static_cast<int>(c.source) << " to " << static_cast<int>(c.target);
        Object::Destroy(go);
    }
    GameObject* go = GameObject::Create("Plain");
    auto* texture = go->AddComponent<PaintableTexture>();
    texture->SetSize(5, 3);
    texture->SetFillColor(Color(0.2f, 0.4f, 0.6f, 1));
    texture->Activate();
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Color32(texture->Current()->CpuPixels().Get(i)), Color32(Color(0.2f, 0.4f, 0.6f, 1)));
}

TEST_F(PaintTest, ActivationBuildsTheTexelIndexAheadAndAChangedMeshGetsAFreshOne) {
    auto mesh = test::MakeQuadMesh(1.0f);
    MakePaintable(mesh, 16);
    JobSystem::CompleteAll();  // the build started at activation
    // Built directly from the mesh as the reference; the cached index must list the same texels in
    // the same order.
    const detail::TexelIndex direct(*mesh, 16, 16);
    const detail::TexelIndex& prepared = _paintable->IndexFor(16, 16);
    ASSERT_EQ(prepared.Texels().size(), direct.Texels().size());
    for (std::size_t i = 0; i < direct.Texels().size(); ++i) {
        EXPECT_EQ(prepared.Texels()[i].index, direct.Texels()[i].index);
        EXPECT_EQ(prepared.Texels()[i].position, direct.Texels()[i].position);
    }
    // Read before the mesh changes: prepared refers into the model's cache, and the next IndexFor
    // call erases that entry, so the reference must not be used after it.
    const float width = prepared.BoundsMax().x - prepared.BoundsMin().x;
    std::vector<Vector3> wider = mesh->Vertices();
    for (Vector3& v : wider) v.x *= 2;
    // New vertices change the mesh's version, so the cached index no longer matches and IndexFor
    // builds another, twice as wide.
    mesh->SetVertices(wider);
    const detail::TexelIndex& rebuilt = _paintable->IndexFor(16, 16);
    EXPECT_NEAR(rebuilt.BoundsMax().x - rebuilt.BoundsMin().x, 2 * width, 1e-5f);
}

TEST_F(PaintTest, AStrokeCountsOnlyTheRectangleItPaintedAsChanged) {
    PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 32);
    // Activation wrote the whole texture, so that change is forgotten first to leave the stroke's
    // own region.
    texture->Current()->ClearChangedRegion();
    auto* brush = MakeBrush<PaintSphere>();
    brush->SetColor(kRed);
    brush->SetRadius(0.1f);
    brush->SetBlendMode(BlendMode::Replace);
    brush->SetHardness(1e6f);
    brush->HandleHitPoint(false, 0, 1.0f, 0, Vector3(0.1f, -0.05f, 0.0f), Quaternion::Identity());
    const RectInt r = texture->Current()->ChangedRegion();
    const auto& p = texture->Current()->CpuPixels();
    // Finds the bounds from the pixels themselves. In texels the disc is centred at (19.2, 14.4)
    // with radius 3.2, so it covers columns 16 to 21 and rows 11 to 17: the rectangle (16, 11, 6,
    // 7).
    int x0 = 32, y0 = 32, x1 = -1, y1 = -1;
    for (int i = 0; i < p.PixelCount(); ++i) {
        if (p.Get(i) == kWhite) continue;
        x0 = std::min(x0, i % 32), x1 = std::max(x1, i % 32);
        y0 = std::min(y0, i / 32), y1 = std::max(y1, i / 32);
    }
    ASSERT_GE(x1, 0);
    EXPECT_EQ(r, RectInt(x0, y0, x1 - x0 + 1, y1 - y0 + 1)) << "the bounds of the painted texels";
}

// Undo states are kept as shared tiles that a background copy keeps level with the painting; every way of writing
// the texture between two states must still come back texel for texel.
TEST_F(PaintTest, UndoRestoresEveryTexelWhateverWroteThePixelsAndStatesShareUnchangedTiles) {
    // A marked stroke names its rectangle. An unmarked one makes EndPaint count the whole texture,
    // and the last two bypass the painting calls, so the version check has to notice them.
    enum class Write { MarkedStroke, UnmarkedStroke, DirectEdit, ClearAll };
    constexpr int W = 520, H = 390;
    for (Write write : {Write::MarkedStroke, Write::UnmarkedStroke, Write::DirectEdit, Write::ClearAll}) {
        SCOPED_TRACE(static_cast<int>(write));
        GameObject* go = GameObject::Create("Hair");
        auto* texture = go->AddComponent<PaintableTexture>();
        texture->SetSize(W, H);  // tiles that do not divide the texture
        texture->SetUndoRedo(UndoRedoType::FullTextureCopy);
        texture->SetStatesLimit(3);
        texture->Activate();
        Step(40);  // the background copy takes the whole texture over a few frames
        const std::size_t oneTexture = std::size_t{W} * H * 4;
        // No state is stored yet, so the store holds just its working copy: 520 * 390 * 4 = 811200
        // bytes.
        EXPECT_EQ(texture->UndoMemoryBytes(), oneTexture);

        std::vector<engine::PixelBuffer> before;
        for (int stroke = 0; stroke < 3; ++stroke) {
            texture->StoreState();
            // An independent copy of what the state should hold, not affected by the strokes that
            // follow.
            before.push_back(texture->Current()->CpuPixels());
            const Color c(0.1f * stroke, 0.5f, 1.0f - 0.2f * stroke, 1.0f);
            // Strokes cover columns 20 to 59, 70 to 109 and 120 to 159, so they never overlap and
            // a state restored wrongly shows up as a missing or extra block.
            const RectInt rect(20 + 50 * stroke, 30, 40, 70);  // across tile edges
            auto paint = [&](engine::PixelBuffer& px) {
                for (int y = rect.y; y < rect.y + rect.height; ++y)
                    for (int x = rect.x; x < rect.x + rect.width; ++x) px.Set(y * W + x, c);
            };
            switch (write) {
                case Write::MarkedStroke:
                case Write::UnmarkedStroke: {
                    paint(*texture->BeginPaint(false));
                    if (write == Write::MarkedStroke) texture->MarkPainted(rect, false);
                    texture->EndPaint(false);
                    break;
                }
                case Write::DirectEdit:
                    paint(texture->Current()->EditPixels());
                    break;
                case Write::ClearAll:
                    texture->Clear(c);
                    break;
            }
            // Gives the background copy frames to run between strokes, so the next state is stored
            // from tiles it has already refreshed.
            Step(2);
        }
        if (write == Write::MarkedStroke) {  // each state holds only the tiles its stroke changed
            // Three full copies beside the working one would take four times one texture; shared
            // tiles have to keep it below one and a half.
            EXPECT_LT(texture->UndoMemoryBytes(), oneTexture * 3 / 2);
        }
        // The newest state comes back first. Three states fit the limit of 3, so none was dropped
        // and undo reaches the untouched texture.
        for (int k = 2; k >= 0; --k) {
            ASSERT_TRUE(texture->Undo());
            EXPECT_EQ(texture->Current()->CpuPixels().Bytes(), before[k].Bytes()) << "undo to state " << k;
        }
        EXPECT_FALSE(texture->CanUndo());
        // From the oldest state one redo leads to the pixels after the first stroke, which are
        // those stored before the second.
        ASSERT_TRUE(texture->Redo());
        EXPECT_EQ(texture->Current()->CpuPixels().Bytes(), before[1].Bytes());
        Object::Destroy(go);
        Step();
    }
}

TEST_F(PaintTest, ALargePaintableStartsFromItsTextureTintedOrNotAndFromItsFillAtEveryTexel) {
    // 300 x 300 texels: started in batches of rows on the job system; the bytes are Texture::Sample's at every
    // texel centre (times the tint), and the fill reaches the last texel.
    auto source = std::make_shared<Texture2D>(7, 5, TextureFormat::RGBAFloat);
    std::vector<Color> texels(35);
    // Red rises from 0 to 1 across the 7 columns and green over the 5 rows, so a swapped axis or a
    // shifted row changes the result.
    for (int i = 0; i < 35; ++i) texels[i] = Color((i % 7) / 6.0f, (i / 7) / 4.0f, 0.5f, 1);
    source->SetPixels(texels);
    PaintableTexture* texture = MakePaintable(test::MakeQuadMesh(1.0f), 300, Color(0.25f, 0.5f, 0.75f, 1));
    // The reference stays in use over the Clear calls below, which refill this buffer and do not
    // create another render texture.
    const PixelBuffer& pixels = texture->Current()->CpuPixels();
    ASSERT_EQ(pixels.PixelCount(), 300 * 300);
    EXPECT_EQ(pixels.Get(0), Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(pixels.Get(300 * 300 - 1), Color(0.25f, 0.5f, 0.75f, 1));
    // White takes the untinted row sampler and the second tint the batched loop. The float format
    // stores results unrounded, so exact comparison works for both.
    for (const Color tint : {Color(1, 1, 1, 1), Color(0.5f, 1, 0.25f, 1)}) {
        texture->Clear(source, tint);
        // Differences are counted and checked once, because a fault could otherwise print up to
        // 90000 failures.
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                differing += pixels.Get(y * 300 + x) != source->Sample((x + 0.5f) / 300, (y + 0.5f) / 300) * tint;
        EXPECT_EQ(differing, 0) << tint.g;
    }
}

}  // namespace
}  // namespace engine
