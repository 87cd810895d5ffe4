/*
 * Follows the merge from the painted root dots through to hair growth, on textures of 8 x 8 texels
 * so that single texels can be checked. The fixture builds a hair quad with a height and a dread
 * texture, and stems whose helper stamps a dot where they root. The first test takes one merger
 * through first composite, added stem, hair painting, removed stem, repeated marking and an
 * immediate rebuild, each step starting from the state the previous one left. The second leaves
 * requirements out and looks for the logged message.
 */
#include "dreads/tools/DreadMaskTextureMerger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dreads/stem/DreadStemPaintHelper.h"
#include "dreads/tools/DreadToolTestScene.h"
#include "engine/io/Log.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "testing/PrimitiveMeshes.h"

namespace Game {
namespace {

using engine::Color;
using engine::Vector3;

constexpr int kSize = 8;
constexpr float kAuthored = 0.8f;  // the authored hair mask lets 80 % of a stroke through everywhere
// Shared by the dread mask and the stems' brush and different from the height texture's group 0,
// so a root dot goes to the mask and not into the hair height.
constexpr int kDreadGroup = 2;

class DreadMaskTextureMergerTest : public test::DreadToolFixture {
protected:
    // A unit quad of hair at (0, 1, 0) facing +z with the two paintable textures the merger merges.
    engine::GameObject* MakeHair(bool heightSlot = true, bool dreadSlot = true, bool authoredMask = true) {
        engine::ConstructionScope scope;
        auto* go = engine::GameObject::Create("Hair");
        go->GetTransform()->SetPosition(Vector3(0, 1, 0));
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::test::MakeQuadMesh(1.0f));
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture")));
        auto* paintable = go->AddComponent<engine::Paintable>();
        auto add = [&](const char* slot, int group, Color fill) {
            auto* texture = go->AddComponent<engine::PaintableTexture>();
            texture->SetSlot(0, slot);
            texture->SetGroup(group);
            texture->SetSize(kSize, kSize);
            texture->SetFormat(engine::RenderTextureFormat::ARGBFloat);
            texture->SetFillColor(fill);
            return texture;
        };
        if (heightSlot) {
            height = add("_HairHeight", 0, Color(0, 0, 0, 1));
            if (authoredMask) {
                auto mask = std::make_shared<engine::Texture2D>(kSize, kSize, engine::TextureFormat::RGBAFloat, false);
                for (int y = 0; y < kSize; ++y)
                    for (int x = 0; x < kSize; ++x) mask->SetPixel(x, y, Color(kAuthored, kAuthored, kAuthored, 1));
                height->SetMaskTexture(mask);
            }
        }
        // Black times 0.8 would give 0, so a composite of 0.8 later on shows that the clear to
        // white took place.
        if (dreadSlot) add("_DreadMask", kDreadGroup, Color(0, 0, 0, 1));  // cleared to white by the merger
        paintable->Activate();
        merger = go->AddComponent<DreadMaskTextureMerger>();
        merger->material = std::make_shared<engine::Material>(
                engine::Shader::Find(DreadMaskTextureMerger::kMergeShaderName));
        return go;
    }
    // A stem rooted on the quad whose helper stamps its dot into the dread mask.
    DreadStem* StemAt(Vector3 at) {
        DreadStem* stem = MakeStem(at, Vector3(0, 0, 1));
        auto* brush = engine::GameObject::Create("GrowMaskBrush")->AddComponent<engine::PaintSphere>();
        brush->SetGroup(kDreadGroup);
        brush->SetBlendMode(engine::BlendMode::Replace);
        brush->SetHardness(1e6f);
        auto* helper = stem->GetGameObject()->AddComponent<DreadStemPaintHelper>();
        helper->brushDreadGrowMask = brush;
        stem->paintHelper = helper;
        // Texel centres on the 1 m quad lie 1 / 8 = 0.125 apart, so a 0.1 dot centred on one texel
        // does not reach a neighbour's centre.
        stem->growMaskRadius = 0.1f;
        return stem;
    }
    // Row-major lookup of the red channel, the one the merge multiplies: texel (6, 6) is index 6 *
    // 8 + 6 = 54.
    float Composite(int x, int y) const { return merger->CompositeTexture()->CpuPixels().Get(y * kSize + x).r; }
    float Height(int x, int y) const { return height->Current()->CpuPixels().Get(y * kSize + x).r; }

    // MakeHair leaves this unchanged when it builds no height slot, so read it only after a call
    // that had one.
    engine::PaintableTexture* height = nullptr;
    DreadMaskTextureMerger* merger = nullptr;
};

TEST_F(DreadMaskTextureMergerTest, HairHeightPaintingGrowsNoHairUnderAStemsRoot) {
    DreadMaskTextureMerger::RegisterMergeShader();
    MakeHair();
    Frames(2);
    ASSERT_TRUE(merger->CompositeTexture());
    EXPECT_EQ(merger->CompositeTexture()->Name(), "$CompositeDreadMask");
    EXPECT_EQ(height->MaskTexture(), merger->CompositeTexture()) << "the composite replaces the authored mask";
    EXPECT_NEAR(Composite(6, 6), kAuthored, 1e-3f) << "a white dread mask keeps the authored mask";
    EXPECT_EQ(registry->MaskMergers(), (std::vector<DreadMaskTextureMerger*>{merger}));

    // A stem rooted over texel (6, 6): after the registry's redraw its dot is black in the composite.
    DreadStem* stem = StemAt(Vector3(0.25f + 0.5f / kSize, 1.25f + 0.5f / kSize, 0));
    // The quad spans x from -0.5 to 0.5 and y from 0.5 to 1.5. The centre of texel 6 is 6.5 / 8 =
    // 0.8125 of the way along, which is x = 0.3125 and y = 1.3125, the root position given above.
    Frames(2);
    EXPECT_NEAR(Composite(6, 6), 0.0f, 1e-3f);
    EXPECT_NEAR(Composite(1, 1), kAuthored, 1e-3f);

    // Growing hair everywhere leaves the root bare and grows the rest by the authored share.
    auto* grow = engine::GameObject::Create("Grow")->AddComponent<engine::PaintSphere>();
    grow->SetBlendMode(engine::BlendMode::Replace);
    grow->SetRadius(10.0f);
    grow->SetHardness(1e6f);
    // The 10 m sphere covers the whole quad, so the mask alone decides the result: 0.8 * 0 = 0
    // under the root and 0.8 * 1 = 0.8 at texel (1, 1).
    grow->HandleHitPoint(false, 0, 1.0f, 0, Vector3(0, 1, 0), engine::Quaternion::Identity());
    EXPECT_NEAR(Height(6, 6), 0.0f, 1e-3f);
    EXPECT_NEAR(Height(1, 1), kAuthored, 1e-3f);

    // The stem goes: its dot goes with it.
    engine::Object::Destroy(stem->GetGameObject());
    Frames(3);
    EXPECT_NEAR(Composite(6, 6), kAuthored, 1e-3f);

    // Marked twice in one frame, rebuilt once.
    const int builds = merger->CompositeBuildCount();
    merger->InvalidateCompositeMask();
    merger->InvalidateCompositeMask();
    // The mark is a plain flag, so the second call adds nothing, and the second of these frames
    // finds it cleared and must not build again.
    Frames(2);
    EXPECT_EQ(merger->CompositeBuildCount(), builds + 1);

    // Clearing the dread mask and rebuilding at once gives the authored mask merged with white.
    merger->DreadMask()->Current()->EditPixels().Fill(Color(0, 0, 0, 1));
    // With the mask just filled black, a rebuild without this clear would give 0 instead of 0.8.
    // No frame runs in between, so the result comes from the direct update.
    merger->ClearDreadMask();
    merger->UpdateCompositeMaskIfDirty();
    EXPECT_FALSE(merger->IsCompositeMaskDirty());
    EXPECT_NEAR(Composite(3, 3), kAuthored, 1e-3f);
}

TEST_F(DreadMaskTextureMergerTest, AMissingSlotMaskOrRegistryIsReported) {
    DreadMaskTextureMerger::RegisterMergeShader();
    const struct {
        bool heightSlot, dreadSlot, authoredMask;
        const char* message;
    } cases[] = {
            {false, false, true, "_HairHeight"},  // the hair-height slot is looked up first
            {true, false, true, "_DreadMask"},
            {true, true, false, "There's no blur mask for hair height paintable texture."},
    };
    for (const auto& c : cases) {
        engine::CapturingLogSink log;
        engine::GameObject* hair = MakeHair(c.heightSlot, c.dreadSlot, c.authoredMask);
        Frames();
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_FALSE(merger->CompositeTexture());
        // Destroyed at once, so that the next case runs with its own merger only.
        engine::Object::DestroyImmediate(hair);
    }
    engine::Object::DestroyImmediate(registry->GetGameObject());
    engine::CapturingLogSink log;
    // No frame runs after this call: the missing registry is reported while the object is being
    // made, whereas the cases above run a frame first.
    MakeHair();
    EXPECT_TRUE(log.Contains("DreadRegistry instance is not available."));
}

}  // namespace
}  // namespace Game
