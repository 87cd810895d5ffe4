/*
 * Checks the dread tube at three depths: the static tables on their own, the mesh that the compute
 * kernels write, and finally pixels seen by a camera. The fixture registers the kernels and
 * installs a null backend whose results can be read on the CPU. Mesh tests call ConfigureMesh
 * before UpdateMesh, because the first sizes the buffers that the second fills. Vertices are
 * addressed as ring x (sides + 1) + side, with four end rings before and after the body.
 */
#include "dreads/render/DreadRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/ComputeShaderResources.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Shader.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using engine::Vector3;

// The backend and the colour space are global, so the destructor puts both back; the colour strip
// test switches to linear and relies on that. Kernels are registered before any shader asset is
// loaded, since the asset refers to them by name.
class DreadRendererTest : public engine::test::EngineFixture {
protected:
    DreadRendererTest() {
        RegisterDreadRenderComponents();
        engine::Graphics::SetBackend(std::make_unique<engine::NullRenderBackend>());
    }
    ~DreadRendererTest() override {
        engine::Graphics::SetBackend(nullptr);
        engine::Graphics::SetActiveColorSpace(engine::ColorSpace::Gamma);
    }

    // A stem object as the dread template has it: mesh filter, mesh renderer with the tube material, renderer with
    // the packaged tube shader asset.
    DreadRenderer* MakeRenderer(Vector3 position = Vector3::Zero()) {
        auto* go = engine::GameObject::Create("Stem");
        go->GetTransform()->SetPosition(position);
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<engine::Material>(engine::Shader::Find("Dreads/Tube")));
        auto* renderer = go->AddComponent<DreadRenderer>();
        // The shader can be assigned after the component is added because set-up waits for the
        // first ConfigureMesh or the start step.
        renderer->computeShaderProto = engine::Resources::Load<engine::ComputeShader>("Shaders/DreadTube");
        return renderer;
    }
};

TEST_F(DreadRendererTest, SizesTheTubeFromRingsAndSidesWithRoundedEndsAndNoCaps) {
    auto* renderer = MakeRenderer();
    ASSERT_NE(renderer->computeShaderProto, nullptr) << "the packaged shader asset names registered kernels";
    renderer->ConfigureMesh(16, 8);
    const auto mesh = renderer->TubeMesh();
    EXPECT_EQ(mesh->Name(), "Procedural Dread (Stem)");
    // 16 body rings plus 2 x 4 end rings make 24, and 8 sides plus the duplicated seam make 9, so
    // 216 vertices.
    EXPECT_EQ(mesh->VertexCount(), 24 * 9);
    // 23 gaps between rings x 8 sides x 6 indices = 1104; cap triangles would raise this number.
    EXPECT_EQ(mesh->Indices().size(), 1104u);
    EXPECT_EQ(mesh->GetIndexFormat(), engine::IndexFormat::UInt32);
    const auto shader = renderer->ComputeShaderInstance();
    EXPECT_NE(shader, renderer->computeShaderProto) << "each renderer dispatches its own copy";
    EXPECT_EQ(shader->GetFloat("PointCount"), 24);
    EXPECT_EQ(shader->GetFloat("VertexCount"), 216);

    // Resizing replaces the sized buffers.
    renderer->ConfigureMesh(4, 3);
    // 4 + 8 rings of 3 + 1 vertices. The mesh pointer was taken before the resize, so this also
    // shows that the same mesh object is kept.
    EXPECT_EQ(mesh->VertexCount(), 12 * 4);
    EXPECT_EQ(mesh->Indices().size(), static_cast<std::size_t>(6 * 3 * 11));

    const auto sides = DreadRenderer::PrepareSideDataArray(4);
    ASSERT_EQ(sides.size(), 5u);
    // Side 1 of 4 is a quarter turn, so its direction is (cos 90, sin 90) = (0, 1).
    EXPECT_NEAR(sides[1].normal.x, 0.0f, 1e-6f);
    EXPECT_NEAR(sides[1].normal.y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(sides[4].percent, 1.0f);
    // The seam side has the first side's direction but percent 1, so the texture runs from 0 to 1
    // around the ring instead of jumping back within the last side.
    EXPECT_EQ(sides[4].normal.x, sides[0].normal.x);
    const auto indices = DreadRenderer::PrepareTriIndices(2, 3, false, false);
    // With 3 sides each ring holds 4 vertices, so the second ring starts at 4. Side k gives (k+5,
    // k+4, k) and (k+1, k+5, k); the exact order matters because it sets the winding.
    EXPECT_EQ(indices, (std::vector<int>{5, 4, 0, 1, 5, 0, 6, 5, 1, 2, 6, 1, 7, 6, 2, 3, 7, 2}));
}

TEST_F(DreadRendererTest, RingTableHasQuarterCircleEndsAroundTheBody) {
    // Entries 0 to 3 are the root end, 4 to 6 the body at t = 0, 0.5 and 1, and 7 to 10 the tip
    // end.
    std::vector<InCurvePointData> table(3 + 8);
    DreadRenderer::UpdateInCurvePoints(Vector3(0, 0, 0), Vector3(0, 0, 0.1f), Vector3(0, 0, 0.2f), 0.05f,
                                       engine::AnimationCurve::Linear(0, 1, 1, 0.5f), table);
    EXPECT_FLOAT_EQ(table[4].t, 0.0f);
    EXPECT_FLOAT_EQ(table[5].t, 0.5f);
    EXPECT_FLOAT_EQ(table[6].radius, 0.025f);
    // Root end: first ring of radius 0 one radius behind t = 0; texture coordinate past the curve by that distance.
    EXPECT_NEAR(table[0].radius, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(table[0].tangentShift, -0.05f);
    EXPECT_NEAR(table[0].extraU, 0.05f / 0.2f, 1e-5f);  // the curve moves 0.2 per unit of t
    // Entry 3 is the end ring next to the body, so it takes cosine 1, cos 22.5 degrees or about
    // 0.924, giving a radius near 0.046. Cosine 0 would only repeat the body ring's radius.
    EXPECT_FLOAT_EQ(table[3].radius, 0.05f * DreadRenderer::preCompButtCosValues[1]);
    // Tip end: the last ring closes one tip radius beyond t = 1.
    EXPECT_NEAR(table[10].radius, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(table[10].tangentShift, 0.025f);
    EXPECT_FLOAT_EQ(table[10].t, 1.0f);
    EXPECT_LT(table[10].extraU, 0.0f);
}

TEST_F(DreadRendererTest, RebuildsTheTubeAroundTheCurveWithBoundsAndKeepsTheUpDirectionOnTheGrowAxis) {
    auto* renderer = MakeRenderer(Vector3(1, 0, 0));
    renderer->ConfigureMesh(16, 8);
    // The points are in world space and the object stands at x = 1, so in its own frame the curve
    // lies on the z axis. The bounds below are therefore centred on x = 0, and z gains one radius
    // at each end: 0.2 + 0.05 = 0.25.
    renderer->UpdateMesh(Vector3(1, 0, 0), Vector3(1, 0, 0.1f), Vector3(1, 0, 0.2f), 0.05f);
    const auto mesh = renderer->TubeMesh();
    const engine::Bounds b = mesh->GetBounds();
    EXPECT_NEAR(b.Min().x, -0.05f, 1e-5f);
    EXPECT_NEAR(b.Max().y, 0.05f, 1e-5f);
    EXPECT_NEAR(b.Min().z, -0.05f, 1e-5f);
    EXPECT_NEAR(b.Max().z, 0.25f, 1e-5f);
    // Every body vertex lies on the tube's surface, one radius from the axis; the ends close on the axis.
    const int s = 9;
    // Rings 4 to 19 are the 16 body rings; the end rings are left out because their radius
    // shrinks.
    for (int ring = 4; ring < 20; ++ring)
        for (int k = 0; k < s; ++k) {
            const Vector3 v = mesh->Vertices()[ring * s + k];
            ASSERT_NEAR(std::hypot(v.x, v.y), 0.05f, 1e-5f) << ring << "," << k;
            ASSERT_NEAR(std::hypot(mesh->Normals()[ring * s + k].x, mesh->Normals()[ring * s + k].y), 1.0f, 1e-4f);
        }
    EXPECT_NEAR(mesh->Vertices()[0].z, -0.05f, 1e-5f);
    EXPECT_NEAR(mesh->Vertices()[23 * s].z, 0.25f, 1e-5f);
    // At the closing ring the radius is 0, so the normal comes only from the tangent scaled by the
    // ring's shift, which is positive at the tip.
    EXPECT_NEAR(mesh->Normals()[23 * s].z, 1.0f, 1e-4f);

    const auto shader = renderer->ComputeShaderInstance();
    renderer->UpdateMesh(Vector3(1, 0, 0), Vector3(1.05f, 0, 0.1f), Vector3(1.1f, 0, 0.2f), 0.05f);
    const engine::Vector4 bentUp = shader->GetVector("_UpDir");
    const float bentTwist = shader->GetFloat("_VTwistCompensation");
    // In the renderer's frame q2 - q0 is (0.1, 0, 0.2), and its cross product with z is (0, -0.1,
    // 0).
    EXPECT_NEAR(bentUp.y, -0.1f, 1e-5f);  // (q2 - q0) x z
    EXPECT_NEAR(bentTwist, -90.0f / 360.0f, 1e-5f);
    // Now q2 - q0 is parallel to z and the cross product is zero, so it gives no bending plane.
    // Exact comparison proves the old values stay, which keeps the texture from jumping as a curve
    // straightens.
    renderer->UpdateMesh(Vector3(1, 0, 0), Vector3(1, 0, 0.1f), Vector3(1, 0, 0.2f), 0.05f);
    EXPECT_EQ(shader->GetVector("_UpDir"), bentUp) << "a tip on the grow axis keeps the previous up direction";
    EXPECT_EQ(shader->GetFloat("_VTwistCompensation"), bentTwist);
}

TEST_F(DreadRendererTest, MaterialValuesWaitForSetUpAndTheStripClearsToLinearInALinearColorSpace) {
    auto* renderer = MakeRenderer();
    renderer->SetHighlightFactor(0.7f);
    renderer->SetPaintTextureUStart(0.25f);
    renderer->SetStemLength(0.2f, 1.5f);  // before set-up: stored, not applied
    EXPECT_EQ(renderer->Material(), nullptr);
    Step();  // start: set-up applies the strip start and highlight
    const auto material = renderer->Material();
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetFloat("_HighlightFactor"), 0.7f);
    EXPECT_FLOAT_EQ(material->GetFloat("_PaintTextureStartU"), 0.25f);
    // Unlike the strip start and the highlight, a stem length given before set-up does not reach
    // the material at start.
    EXPECT_FALSE(material->HasProperty("_StemExpectedLength"));
    EXPECT_EQ(material->GetTexture("_PaintTexture"), renderer->ColorPaintTexture());
    EXPECT_EQ(renderer->ColorPaintTexture()->Width(), 32);

    // A separate active target makes the restore visible; with none active, a clear that merely
    // reset the target to null would pass too.
    auto other = std::make_shared<engine::RenderTexture>(2, 2);
    engine::RenderTexture::SetActive(other);
    engine::Graphics::SetActiveColorSpace(engine::ColorSpace::Linear);
    renderer->ColorPaintClear(engine::Color(0.5f, 0.5f, 0.5f, 0.2f));
    EXPECT_EQ(engine::RenderTexture::Active(), other);
    // Texel 31 is the last of the strip, so the fill must reach its far end. The tolerance is one
    // 8-bit step, and the alpha of 0.2 passed in is stored as 1.
    const engine::Color stored = renderer->ColorPaintTexture()->CpuPixels().Get(31);
    EXPECT_NEAR(stored.r, engine::Color(0.5f, 0.5f, 0.5f, 1).Linear().r, 1.0f / 255.0f);
    EXPECT_EQ(stored.a, 1.0f);
    engine::RenderTexture::SetActive(nullptr);

    const auto cmd = renderer->ObtainColorPaintCmd();
    EXPECT_EQ(cmd->Name(), "DreadRenderer_ColorPaint");
    renderer->ReleaseColorPaintCmd(cmd);
    // The test still holds cmd, so an equal pointer can only be the same list, not a new one at a
    // reused address.
    EXPECT_EQ(renderer->ObtainColorPaintCmd(), cmd) << "pooled";
}

TEST_F(DreadRendererTest, TheTubeIsDrawnInItsStripColour) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    // Half a unit in front of the tube, level with its middle. A 40 degree view spans about 0.36
    // there, so the 0.06 wide tube covers roughly 5 of the 32 columns.
    cameraObject->GetTransform()->SetPosition(Vector3(0, 0.1f, -0.5f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto target = std::make_shared<engine::RenderTexture>(32, 32, 24);
    camera->SetTargetTexture(target);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0, 0, 1, 1));
    camera->SetFieldOfView(40.0f);

    auto* renderer = MakeRenderer();
    // Turns the local z axis to world up, so the vertical curve lies on the grow axis in the
    // renderer's frame.
    renderer->GetTransform()->SetRotation(engine::Quaternion::Euler(-90, 0, 0));  // grows upwards
    renderer->ConfigureMesh(16, 8);
    // The strip already exists here because ConfigureMesh ran the set-up, so it can be cleared
    // before the first step.
    renderer->ColorPaintClear(engine::Color(1, 0, 0, 1));
    renderer->UpdateMesh(Vector3(0, 0, 0), Vector3(0, 0.1f, 0), Vector3(0, 0.2f, 0), 0.03f);
    Step();
    const auto& px = target->CpuPixels();
    // Row 16, column 16. The red limit of 0.4 leaves room for shading, while the blue limit rules
    // out the background.
    const engine::Color centre = px.Get(16 * 32 + 16);
    EXPECT_GT(centre.r, 0.4f) << "the tube covers the middle of the view";
    EXPECT_LT(centre.b, 0.1f);
    EXPECT_EQ(engine::Color32(px.Get(16 * 32 + 1)), engine::Color32(0, 0, 255, 255)) << "beside the tube";
}

}  // namespace
}  // namespace Game
