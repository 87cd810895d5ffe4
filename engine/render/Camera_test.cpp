/*
 * Checks what cameras submit, what ends up in their targets and how points map between world and
 * screen. The drawing tests build a small scene, run one engine frame with Step, then read the
 * counters of a null back end or the pixels it drew on the CPU. The conversion and line tests need
 * no frame and call the camera or the line directly. Expected pixels follow from simple geometry:
 * at a 90 degree field of view, half the view height equals the distance.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "testing/EngineFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace engine {
namespace {

// Gives every test a counting back end and one camera tagged as the main one.
class CameraTest : public test::EngineFixture {
protected:
    CameraTest() {
        auto backend = std::make_unique<NullRenderBackend>();
        // Graphics takes ownership on the next line, so this plain pointer is kept for reading the
        // counters. It is valid until the destructor replaces the back end.
        _backend = backend.get();
        Graphics::SetBackend(std::move(backend));
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        _camera = go->AddComponent<Camera>();
    }
    ~CameraTest() override { Graphics::SetBackend(nullptr); }
    NullRenderBackend* _backend = nullptr;
    Camera* _camera = nullptr;
};

TEST_F(CameraTest, EachFrameRendersEveryCameraCullingByLayer) {
    auto target = std::make_shared<RenderTexture>(8, 8);
    _camera->SetTargetTexture(target);
    _camera->SetClearFlags(CameraClearFlags::SolidColor);
    _camera->SetBackgroundColor(Color(0, 0, 1, 1));
    const auto mesh = test::MakeQuadMesh();
    // Two quads that differ in nothing but their layer, so the mask alone explains why one item is
    // submitted instead of two.
    for (int layer : {0, 5}) {
        GameObject* go = GameObject::Create("Quad");
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Standard")));
    }
    // All bits set except bit 5: layer 0 stays visible and layer 5 is dropped.
    _camera->SetCullingMask(~(1 << 5));
    Step();
    EXPECT_EQ(_backend->CameraCount(), 1);
    EXPECT_EQ(_backend->DrawItemCount(), 1);  // layer 5 culled
    EXPECT_EQ(target->CpuPixels().Get(0), Color(0, 0, 1, 1));
    EXPECT_EQ(Camera::Main(), _camera);
    // Render() puts the previous camera back when it ends, which is null outside a frame.
    EXPECT_EQ(Camera::Current(), nullptr);  // only while rendering
}

TEST_F(CameraTest, TheNullBackEndDrawsMeshesIntoTargetsOnTheCpuWithDepth) {
    auto target = std::make_shared<RenderTexture>(16, 16, 24);
    _camera->SetTargetTexture(target);
    _camera->SetClearFlags(CameraClearFlags::SolidColor);
    _camera->SetBackgroundColor(Color(0, 0, 1, 1));
    _camera->SetFieldOfView(90.0f);
    // Places a square of the given colour straight ahead, each with its own material so that the
    // colours stay independent.
    auto quad = [](Color c, float z, float size, int layer = 0) {
        GameObject* go = GameObject::Create("Quad");
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(Vector3(0, 0, z));
        go->GetTransform()->SetLocalScale(Vector3(size, size, 1));
        go->AddComponent<MeshFilter>()->SetSharedMesh(test::MakeQuadMesh());
        auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        material->SetMainColor(c);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    };
    // The near green quad is drawn first, the far red one after it: depth, not order, decides.
    quad(Color(0, 1, 0, 1), 3, 2);
    // At distance 5 the view reaches 5 units each way and this square 10, so it fills the picture.
    // The green one reaches 1 of 3 units and covers about the middle third.
    quad(Color(1, 0, 0, 1), 5, 20);
    // Nearest of the three and half the view across, so it would hide the green centre if the mask
    // let it through.
    quad(Color(1, 1, 1, 1), 1, 1, 5);  // culled layer
    _camera->SetCullingMask(~(1 << 5));
    Step();
    const auto& px = target->CpuPixels();
    // Pixels are stored row by row, so this index is column 8 of row 8 in the 16 x 16 target.
    EXPECT_EQ(px.Get(8 * 16 + 8), Color(0, 1, 0, 1)) << "centre: the near quad";
    EXPECT_EQ(px.Get(0), Color(1, 0, 0, 1)) << "corner: the far quad around it";
    EXPECT_EQ(_backend->DrawItemCount(), 2);
}

TEST_F(CameraTest, MeshesQueuedForTheFrameAreDrawnByEveryCameraOnceAndCulledByLayer) {
    auto target = std::make_shared<RenderTexture>(8, 8);
    _camera->SetTargetTexture(target);
    _camera->SetCullingMask(~(1 << 5));
    const auto mesh = test::MakeQuadMesh();
    const auto material = std::make_shared<Material>(Shader::Find("Standard"));
    // Both meshes are queued at the same place and differ only by layer, so culling and not
    // position separates them.
    Graphics::DrawMesh(mesh, Matrix4x4::Translate(Vector3(0, 0, 3)), material, 0);
    Graphics::DrawMesh(mesh, Matrix4x4::Translate(Vector3(0, 0, 3)), material, 5);
    Graphics::DrawMesh(nullptr, Matrix4x4::Identity(), material, 0);  // ignored
    // The null mesh is dropped when it is queued, hence 2 entries and not 3. The mesh on layer 5
    // is still among them, since the mask is applied later, by each camera.
    EXPECT_EQ(Graphics::FrameMeshes().size(), 2u);
    Step();
    EXPECT_EQ(_backend->DrawItemCount(), 1) << "layer 5 culled";
    EXPECT_TRUE(Graphics::FrameMeshes().empty()) << "for one frame only";
    Step();
    // The counter adds up over frames: it stays at 1 because the second frame submits nothing, and
    // a mesh left in the queue would have made it 2.
    EXPECT_EQ(_backend->DrawItemCount(), 1) << "nothing more the next frame";
}

// A camera with a viewport clears and draws only its own rectangle of the target, as the GPU's viewport and scissor do;
// the rest keeps what was there.
TEST_F(CameraTest, TheNullBackEndDrawsACameraInsideItsViewport) {
    auto target = std::make_shared<RenderTexture>(16, 8);
    // White marks pixels the camera has not touched, as neither the clear colour nor the quad is
    // white.
    target->EditPixels().Fill(Color(1, 1, 1, 1));
    _camera->SetTargetTexture(target);
    _camera->SetClearFlags(CameraClearFlags::SolidColor);
    _camera->SetBackgroundColor(Color(0, 0, 1, 1));
    // Leaves columns 8 to 15, an 8 x 8 area, so the aspect is 1 and the quad stays square.
    _camera->SetRect(Rect(0.5f, 0, 0.5f, 1));  // the right half
    _camera->SetFieldOfView(90.0f);
    GameObject* go = GameObject::Create("Quad");
    go->GetTransform()->SetPosition(Vector3(0, 0, 2));
    go->GetTransform()->SetLocalScale(Vector3(1, 1, 1));  // a quarter of the view across, centred
    go->AddComponent<MeshFilter>()->SetSharedMesh(test::MakeQuadMesh());
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    material->SetMainColor(Color(0, 1, 0, 1));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    Step();
    const auto& px = target->CpuPixels();
    auto at = [&](int x, int y) { return px.Get(y * 16 + x); };
    EXPECT_EQ(at(2, 4), Color(1, 1, 1, 1)) << "left half: untouched";
    // Column 7 is the last one outside the rectangle and column 8, tested below, the first one
    // inside, so an edge off by one pixel shows.
    EXPECT_EQ(at(7, 4), Color(1, 1, 1, 1)) << "left of the viewport's edge: untouched";
    // The view is 4 units wide at distance 2 and spans 8 pixels, so the 1-unit quad covers 2 of
    // them, columns 11 and 12.
    EXPECT_EQ(at(12, 4), Color(0, 1, 0, 1)) << "the viewport's centre: the quad";
    EXPECT_EQ(at(8, 4), Color(0, 0, 1, 1)) << "inside the viewport, beside the quad: cleared";
    EXPECT_EQ(at(15, 0), Color(0, 0, 1, 1));
}

TEST_F(CameraTest, ScreenAndWorldConversionsAndRays) {
    // Pixel sizes come from the target, so the results do not depend on the window: the centre is
    // (100, 50) and the aspect 2.
    _camera->SetTargetTexture(std::make_shared<RenderTexture>(200, 100));
    _camera->GetTransform()->SetPosition(Vector3(1, 2, -10));
    const Vector3 ahead = _camera->WorldToScreenPoint(Vector3(1, 2, 0));
    EXPECT_NEAR(ahead.x, 100.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 50.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    const Vector3 p(3, 1, 5);
    // The z of the screen point carries the distance, 15 here, and without it the way back could
    // not tell which point along the ray was meant.
    EXPECT_EQ(_camera->ScreenToWorldPoint(_camera->WorldToScreenPoint(p)), p);
    const Ray centre = _camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(centre.direction, Vector3(0, 0, 1));
    // The right edge at half height, viewport (1, 0.5), so the ray has to lean towards +x.
    const Ray right = _camera->ScreenPointToRay(Vector3(200, 50, 0));
    EXPECT_GT(right.direction.x, 0.0f);
    _camera->SetOrthographic(true);
    _camera->SetOrthographicSize(5);
    // The camera stands at y = 2 and sees 5 units up, so y = 7 is exactly the top edge: 5 / 5 *
    // 0.5 + 0.5 = 1.
    EXPECT_NEAR(_camera->WorldToViewportPoint(Vector3(1, 7, 0)).y, 1.0f, 1e-5f);
}

TEST_F(CameraTest, LinesAreRibbonsFacingTheCameraWithWidthsAndColoursAlongThem) {
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {2, 0, 0}});
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.4f);
    line->SetEndColor(Color(1, 0, 0, 1));
    Mesh mesh;
    // The view direction is passed in, so the ribbon can be baked without a camera rendering.
    line->BakeMesh(mesh, Vector3::Forward());
    ASSERT_EQ(mesh.VertexCount(), 4);
    EXPECT_EQ(mesh.TriangleCount(), 2);
    // Each point gives two vertices, one on either side of the line: 0 and 1 lie at the start, 0.2
    // apart, and 2 and 3 at the end, 0.4 apart.
    EXPECT_NEAR(Vector3::Distance(mesh.Vertices()[0], mesh.Vertices()[1]), 0.2f, 1e-6f);
    EXPECT_NEAR(Vector3::Distance(mesh.Vertices()[2], mesh.Vertices()[3]), 0.4f, 1e-6f);
    // The line runs along x and the view along z, so the width goes along y and z stays 0.
    EXPECT_EQ(mesh.Vertices()[0].z, 0.0f);  // faces a camera looking along z
    EXPECT_EQ(mesh.Colors()[3], Color(1, 0, 0, 1));
    // One point has no direction to build a ribbon along. Baking into the same mesh must also
    // clear the 4 vertices from before.
    line->SetPositionCount(1);
    line->BakeMesh(mesh, Vector3::Forward());
    EXPECT_EQ(mesh.VertexCount(), 0);
    // With a single position left, index 3 is out of range and is reported by an exception.
    EXPECT_THROW(line->GetPosition(3), std::out_of_range);
}

}  // namespace
}  // namespace engine
