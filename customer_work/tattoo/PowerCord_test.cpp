/*
 * Tests the cable, its tube mesh, the path end points and the wave animator. The cable tests build
 * a scene with MakeCable, advance it with Step and then read the chain and the mesh; the mesh
 * frames are tested on plain point lists without the fixture. Exact comparisons are used for
 * points that are pinned or attached, tolerances for what the simulation or the mesh arithmetic
 * yields.
 */
#include "customer_work/tattoo/PowerCord.h"

#include <gtest/gtest.h>

#include <cmath>

#include "customer_work/tattoo/PathAutoEndPoints.h"
#include "customer_work/tattoo/PowerCordMesh.h"
#include "customer_work/tattoo/PowerCordWaterAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/PathCreator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using engine::Vector3;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class PowerCordTest : public engine::test::EngineFixture {
protected:
    /// A straight path from a to b (a tool transform at a, a far-end transform at b) and a cable along it.
    PowerCord* MakeCable(Vector3 a, Vector3 b, int points = 10, float thickness = 0.01f) {
        tool = engine::GameObject::Create("Tool")->GetTransform();
        tool->SetPosition(a);
        auto* pathObject = engine::GameObject::Create("Path");
        auto* creator = pathObject->AddComponent<engine::PathCreator>();
        // Control points at thirds of the line keep the curve straight, so its length is the
        // distance from a to b.
        creator->points = {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f), b};
        auto* info = pathObject->AddComponent<PathAutoEndPoints>();
        info->pathCreator = creator;
        info->origin = tool;
        tube = engine::GameObject::Create("Tube")->AddComponent<engine::MeshFilter>();
        // Placed away from the origin on purpose, so that finding the holder at zero later shows
        // that the cable moved it.
        tube->GetTransform()->SetPosition(Vector3(3, 3, 3));
        auto* cableObject = engine::GameObject::Create("Cable");
        // Inactive while the fields are filled in, so that the cable starts with its path, mesh
        // filter and counts set when the object is activated below.
        cableObject->SetActive(false);
        auto* cable = cableObject->AddComponent<PowerCord>();
        cable->pathInfo = info;
        cable->meshFilter = tube;
        cable->numPoints = points;
        cable->meshThickness = thickness;
        cableObject->SetActive(true);
        return cable;
    }

    engine::Transform* tool = nullptr;
    engine::MeshFilter* tube = nullptr;
};

TEST_F(PowerCordTest, PinnedCableSagsBetweenItsEndsAndItsToolEndFollowsTheTool) {
    PowerCord* cable = MakeCable(Vector3(0, 1, 0), Vector3(1, 1, 0));
    ASSERT_EQ(cable->Points().size(), 10u);
    EXPECT_NEAR(cable->PathLength(), 1.0f, 1e-3f);
    // One metre over 10 points is 0.1; over the 9 segments it would be 0.111, well outside the
    // tolerance.
    EXPECT_NEAR(cable->PointSpacing(), 0.1f, 1e-4f);  // divided by the points, not the segments
    Step(60);
    const auto& p = cable->Points();
    EXPECT_LT(p[5].y, 0.99f);  // sags
    EXPECT_EQ(p.back(), Vector3(1, 1, 0));
    EXPECT_EQ(p.front(), Vector3(0, 1, 0));
    // Moves only the tool, so the checks below can tell the end that follows it from the far end,
    // which must stay where it was.
    tool->SetPosition(Vector3(0, 1.2f, 0.1f));
    Step(2);
    EXPECT_EQ(cable->Points().front(), Vector3(0, 1.2f, 0.1f));
    EXPECT_EQ(cable->Points().back(), Vector3(1, 1, 0));
    for (const Vector3& q : cable->Points()) EXPECT_TRUE(Finite(q));
    // The tube is drawn in world space: its holder sits at the origin, its vertices round the chain.
    EXPECT_EQ(tube->GetTransform()->Position(), Vector3::Zero());
    ASSERT_EQ(tube->SharedMesh(), cable->Mesh()->Value());
    EXPECT_EQ(tube->SharedMesh()->VertexCount(), 10 * 5);
    // Ten rings have 9 gaps, each with 5 quads of 6 indices, 270 in all.
    EXPECT_EQ(static_cast<int>(tube->SharedMesh()->Indices().size()), 6 * 5 * 9);
    // Vertex 0 has angle 0, where the sine is 0 and the cosine 1, so it lies exactly one thickness
    // from the first point.
    EXPECT_NEAR(Vector3::Distance(tube->SharedMesh()->Vertices()[0], cable->Points()[0]), 0.01f, 1e-4f);
}

TEST_F(PowerCordTest, PointsRestOnTheFloorButTheEndsAreNotHeldUp) {
    // A thickness of 0.1 means a floor clearance of 0.05. The whole path starts at height 0, below
    // that clearance, so the inner points have to be lifted while the pinned ends stay at 0.
    PowerCord* cable = MakeCable(Vector3(0, 0, 0), Vector3(1, 0, 0), 8, 0.1f);
    Step(30);
    const auto& p = cable->Points();
    EXPECT_EQ(p.front().y, 0.0f);
    EXPECT_EQ(p.back().y, 0.0f);
    // The last constraint pass may pull the neighbours of the pinned ends a little under the floor again.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) EXPECT_GT(p[i].y, 0.04f) << i;
    // The middle point is farthest from the pinned ends and so settles at the clearance itself,
    // which allows a tighter tolerance than for the neighbours of the ends.
    EXPECT_NEAR(p[p.size() / 2].y, 0.05f, 1e-3f);
}

TEST_F(PowerCordTest, LooseFarEndHangsAndFollowsItsTransformWhenAttached) {
    PowerCord* cable = MakeCable(Vector3(0, 2, 0), Vector3(1, 2, 0));
    // Released after the cable has started: the pin flags take effect while it runs, as does the
    // attachment set further down.
    cable->pinEnd = false;
    Step(60);
    EXPECT_LT(cable->Points().back().y, 1.5f);
    auto* end = engine::GameObject::Create("End")->GetTransform();
    end->SetPosition(Vector3(0.3f, 1.5f, 0.2f));
    cable->lastPointToTransform = end;
    cable->attachLastPointToTransform = true;
    cable->pinEnd = true;  // else the constraints pull it off its transform again
    Step(1);
    EXPECT_EQ(cable->Points().back(), Vector3(0.3f, 1.5f, 0.2f));
}

TEST_F(PowerCordTest, OneOrNoPointBecomesTwoWithAWarning) {
    PowerCord* cable = MakeCable(Vector3(0, 1, 0), Vector3(1, 1, 0), 1);
    EXPECT_EQ(cable->Points().size(), 2u);
    // The warning comes from the start of the cable, which MakeCable has already triggered, so no
    // step is needed before looking for it.
    EXPECT_TRUE(Logs().Contains("at least 2 points"));
    Step(10);
    for (const Vector3& q : cable->Points()) EXPECT_TRUE(Finite(q));
}

TEST(PowerCordMeshTest, FramesStartFromUpOrFromBackAndDegenerateWithoutNaN) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        Vector3 firstNormal;
    };
    // normal = normalise(cross(reference, tangent)) with reference up, or back when the chain starts upwards.
    const Case cases[] = {
            {"sideways starts from up", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, Vector3::Cross(Vector3::Up(), {1, 0, 0})},
            {"upwards starts from back", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, Vector3::Cross(Vector3::Back(), {0, 1, 0})},
            {"within 60 degrees of up", {{0, 0, 0}, {0.5f, 1, 0}, {1, 2, 0}},
             Vector3::Cross(Vector3::Back(), Vector3(0.5f, 1, 0).Normalized()).Normalized()},
            {"straight down is parallel to up: zero normal", {{0, 2, 0}, {0, 1, 0}, {0, 0, 0}}, Vector3::Zero()},
    };
    // Only the first frame is compared, since it alone depends directly on the choice of
    // reference. In the third case the tangent's y is 1 / 1.118 = 0.89, about 27 degrees from up
    // and above the 0.5 limit, so back is chosen.
    for (const Case& c : cases) {
        std::vector<PowerCordMesh::PathVertex> frames(c.points.size());
        PowerCordMesh::CalcNormals(c.points, frames);
        EXPECT_LT(Vector3::Distance(frames[0].normal, c.firstNormal), 1e-5f) << c.name;
    }
    // A collapsed ring sits on the centre line.
    const std::vector<Vector3> down = {{0, 2, 0}, {0, 1, 0}, {0, 0, 0}};
    // With a zero normal the sine and cosine offsets both vanish, so the four vertices of the
    // first ring coincide with the first point despite the thickness of 0.1.
    PowerCordMesh tubeDown(down, 4, 0.1f);
    for (int k = 0; k < 4; ++k) EXPECT_LT(Vector3::Distance(tubeDown.Vertices()[static_cast<std::size_t>(k)], down[0]), 1e-6f);
    // Two points in one place: the frame is carried over instead of dividing by zero.
    const std::vector<Vector3> repeated = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // The second and third points coincide, so the segment between them has squared length 0 and
    // the first reflection is skipped there.
    PowerCordMesh tubeRepeated(repeated, 5, 0.1f);
    for (const Vector3& v : tubeRepeated.Vertices()) EXPECT_TRUE(Finite(v));
    EXPECT_EQ(tubeRepeated.CalculateTrianglesArraySize(), 6 * 5 * 3);
}

TEST_F(PowerCordTest, PathEndPointsFollowTheirTransformsOnlyWhenAskedInPlay) {
    auto* pathObject = engine::GameObject::Create("Path");
    // The offset makes local and world coordinates differ; at the origin the checks below could
    // not tell them apart.
    pathObject->GetTransform()->SetPosition(Vector3(1, 0, 0));
    auto* creator = pathObject->AddComponent<engine::PathCreator>();
    auto* ends = pathObject->AddComponent<PathAutoEndPoints>();
    ends->pathCreator = creator;
    auto* target = engine::GameObject::Create("Target")->GetTransform();
    target->SetPosition(Vector3(1, 2, 0));
    ends->target = target;
    Step(1);
    EXPECT_EQ(creator->Path().GetPoint(3), Vector3(1, 0, 0));  // the default path's end, untouched
    ends->runInPlayMode = true;
    Step(1);
    // The target at world (1, 2, 0) less the path's position (1, 0, 0) gives (0, 2, 0).
    // GetPointAtTime below answers in world space, so it returns the target's own position.
    EXPECT_EQ(creator->Path().GetPoint(3), Vector3(0, 2, 0));  // local to the path
    EXPECT_EQ(creator->GetPointAtTime(1.0f, engine::EndOfPathInstruction::Stop), Vector3(1, 2, 0));
}

TEST_F(PowerCordTest, WaterAnimationReachesItsEndWhateverItsDuration) {
    auto* object = engine::GameObject::Create("Cord");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture")));
    // A start other than 0 is needed, or the check after the fade-out would pass without any
    // animation.
    renderer->GetMaterial()->SetFloat("_WaveAmplitude", 0.6f);
    auto* water = object->AddComponent<PowerCordWaterAnimator>();
    water->cordRenderer = renderer;
    water->duration = 0.5f;
    Step(30);  // enabling fades it out
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetFloat("_WaveAmplitude"), 0.0f);
    water->Activate();
    // 0.27 s of a 0.5 s blend is a factor of about 0.53, between the two bounds below.
    Step(8);  // 0.27 s: on its way
    const float midway = renderer->GetMaterial()->GetFloat("_WaveAmplitude");
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 0.8f);
    // Together with the 8 steps before, this runs well past the duration, so the amplitude must
    // sit on the end value.
    Step(20);
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetFloat("_WaveAmplitude"), 1.0f);
    // AnimateTo returns early for a disabled component, so the amplitude must still be 1 after
    // more steps than a full fade takes.
    water->SetEnabled(false);
    water->Deactivate();  // refused while disabled
    Step(30);
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetFloat("_WaveAmplitude"), 1.0f);
}

}  // namespace
}  // namespace Game
