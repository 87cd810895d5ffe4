/*
 * Runs the stencil painter against a paintable quad with a collider, steering it by moving the two
 * ray targets and stepping frames. The fixture counts the contact events and reads back the
 * committed pixels, so the tests can tell previews from final paint. Each test starts with the
 * normal ray on the skin, the reversed ray off it and the painter inactive.
 */
#include "core/scoring/PaintHitTattooPainter.h"

#include <gtest/gtest.h>

#include "core/scoring/TattooStencilPreset.h"
#include "engine/core/GameObject.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace Game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

class TattooPainterTest : public engine::test::EngineFixture {
protected:
    TattooPainterTest() {
        // Skin: a 1 m quad at z = 0 facing -z, with a thin box collider for the ray.
        GameObject* skin = GameObject::Create("Skin");
        skin->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::test::MakeQuadMesh(1.0f));
        skin->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture")));
        skin->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.01f));
        auto* paintable = skin->AddComponent<engine::Paintable>();
        paint = skin->AddComponent<engine::PaintableTexture>();
        paint->SetSize(32, 32);
        // White is the colour Unpainted looks for, so the fill and that check have to stay the
        // same.
        paint->SetFillColor(Color(1, 1, 1, 1));
        paintable->Activate();

        GameObject* tool = GameObject::Create("Stencil");
        tool->GetTransform()->SetPosition(Vector3(0, 0, -0.1f));
        painter = tool->AddComponent<PaintHitTattooPainter>();
        // The three points are children of the tool, so their local positions are offsets from z =
        // -0.1. The normal target at local z = 0.2 lies at world z = 0.1, and the ray crosses the
        // quad's plane halfway along.
        from = GameObject::Create("From", tool->GetTransform())->GetTransform();
        to = GameObject::Create("To", tool->GetTransform())->GetTransform();
        reversed = GameObject::Create("Reversed", tool->GetTransform())->GetTransform();
        from->SetLocalPosition(Vector3(0, 0, 0));
        Aim(to, true);
        Aim(reversed, false);
        mask = GameObject::Create("Mask")->AddComponent<engine::PaintDecal>();
        ink = GameObject::Create("Ink")->AddComponent<engine::PaintDecal>();
        // Black differs from the white fill, so a pixel the decals change drops out of the
        // Unpainted count.
        ink->SetColor(Color(0, 0, 0, 1));
        mask->SetColor(Color(0, 0, 0, 1));
        painter->paintInkMaskAndOpacityBrush = mask;
        painter->paintInkWithoutOpacityBrush = ink;
        painter->hitFrom = from;
        painter->hitTo = to;
        painter->hitToReversed = reversed;
        painter->onHitDetected.Subscribe([this](Vector3) { ++detected; });
        painter->onHitStay.Subscribe([this](Vector3) { ++stays; });
        painter->onHitLost.Subscribe([this] { ++lost; });
        // This step has to follow the aiming, since the length is measured once from the target's
        // position at that time. The painter is still inactive, so the counters stay at 0.
        Step();  // started: the ray length is 0.2 m
    }
    // A target point 0.2 m from the origin, towards the skin or sideways, away from it.
    static void Aim(engine::Transform* t, bool atSkin) {
        // The sideways target lies at world z = -0.15, behind the origin at -0.1, so that ray
        // moves away from the skin.
        t->SetLocalPosition(atSkin ? Vector3(0, 0, 0.2f) : Vector3(0.2f, 0, -0.05f));
    }
    // Counts the pixels that are still exactly white; an untouched texture gives 32 * 32 = 1024.
    int Unpainted() const {
        int n = 0;
        const auto& px = paint->Current()->CpuPixels();
        for (int i = 0; i < px.PixelCount(); ++i) n += px.Get(i) == Color(1, 1, 1, 1);
        return n;
    }

    PaintHitTattooPainter* painter = nullptr;
    engine::PaintableTexture* paint = nullptr;
    engine::PaintDecal *mask = nullptr, *ink = nullptr;
    engine::Transform *from = nullptr, *to = nullptr, *reversed = nullptr;
    int detected = 0, stays = 0, lost = 0;
};

TEST_F(TattooPainterTest, PreviewsFollowTheSkinAndMirrorOnTheReversedRay) {
    painter->SetBrushSize(0.2f);
    painter->SetIsActive(true);
    EXPECT_EQ(mask->Radius(), 0.2f);
    EXPECT_EQ(ink->Radius(), 0.2f);
    Step(3);
    EXPECT_EQ(detected, 1);
    EXPECT_EQ(stays, 3);
    EXPECT_EQ(ink->Scale(), Vector3(1, 1, 1));
    EXPECT_EQ(Unpainted(), 32 * 32) << "previews leave the committed paint alone";

    // Both targets change between two frames, so contact passes from one ray to the other without
    // a frame in which both miss, and no loss is raised.
    Aim(to, false);
    Aim(reversed, true);
    Step();
    EXPECT_EQ(mask->Scale(), Vector3(-1, 1, 1)) << "only the reversed ray hits: mirrored";
    EXPECT_EQ(detected, 1) << "still the same contact";

    Aim(reversed, false);
    // Two frames miss, but only the first of them raises the loss.
    Step(2);
    EXPECT_EQ(lost, 1);
    Aim(to, true);
    Step(2);
    EXPECT_EQ(detected, 2);
    // Three frames on the normal ray, one on the reversed ray, none while both missed and two
    // after the return make 6.
    EXPECT_EQ(stays, 6);
    EXPECT_EQ(mask->Scale(), Vector3(1, 1, 1));
}

TEST_F(TattooPainterTest, TheFinalPaintNeedsSkinInReachAndAlwaysEndsInactive) {
    painter->SetBrushSize(0.2f);
    painter->SetIsActive(true);
    // No frame runs between activation and the request, so the result comes from the request's own
    // rays and not from a preview.
    Aim(to, false);
    painter->TryToPaintStencil();
    EXPECT_FALSE(painter->IsActive());
    EXPECT_EQ(Unpainted(), 32 * 32) << "nothing in reach, nothing painted";

    Aim(reversed, true);
    // The first request has already switched the painter off; this one paints all the same.
    painter->TryToPaintStencil();
    // Asks only that some pixel changed, so the test does not depend on the decal's exact
    // coverage.
    EXPECT_LT(Unpainted(), 32 * 32) << "painted for good through the reversed ray";
    EXPECT_EQ(ink->Scale(), Vector3(-1, 1, 1));
}

TEST_F(TattooPainterTest, AStencilPresetSetsBothBrushes) {
    TattooStencilPreset preset;
    // Two separate textures of equal size: the checks compare pointers, so swapping packed and
    // coloured would fail.
    preset.packedStencilTexture = std::make_shared<engine::Texture2D>(4, 4);
    preset.coloredStencilTexture = std::make_shared<engine::Texture2D>(4, 4);
    painter->SetFromStencilPreset(preset);
    EXPECT_EQ(mask->GetTexture(), preset.packedStencilTexture);
    EXPECT_EQ(mask->Shape(), preset.packedStencilTexture);
    EXPECT_EQ(ink->GetTexture(), preset.coloredStencilTexture);
    EXPECT_EQ(ink->Shape(), preset.packedStencilTexture);
}

}  // namespace
}  // namespace Game
