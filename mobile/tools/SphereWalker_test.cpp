#include "mobile/tools/SphereWalker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "mobile/tools/WalkingVirtualSphere.h"
#include "testing/CubeMesh.h"
#include "testing/EngineFixture.h"

namespace Game::Mobile {
namespace {

using engine::Vector3;

// A camera 1 m in front of a sphere at the origin, looking at it (down -z).
class SphereWalkerTest : public engine::test::EngineFixture {
protected:
    SphereWalkerTest() {
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->GetTransform()->SetPosition(Vector3(0, 0, 1));
        camera->GetTransform()->LookAt(Vector3::Zero());
        sphere = engine::GameObject::Create("Sphere")->AddComponent<WalkingVirtualSphere>();
        walker = engine::GameObject::Create("Point", sphere->GetTransform())->AddComponent<SphereWalker>();
        sphere->onSpherePoint = walker;
        walker->SetCameraTransform(camera->GetTransform());
        Step();
        sphere->SetClosestPoint(camera->GetTransform()->Position());
    }
    float AngleFromCamera(Vector3 p) const { return Vector3::Angle(Vector3(0, 0, 1), p.Normalized()); }

    WalkingVirtualSphere* sphere = nullptr;
    SphereWalker* walker = nullptr;
};

TEST_F(SphereWalkerTest, ThePointStartsOnTheCamerasSideAndStopsOnTheRimOfTheCone) {
    EXPECT_LT(Vector3::Distance(walker->CurrentPosition(), Vector3(0, 0, 0.3f)), 1e-5f);
    for (int i = 0; i < 6; ++i) {
        walker->MoveOnSphere(40.0f, 0.0f, sphere->Center(), false);
        Step(30);  // the current position catches up with the target
        EXPECT_LE(AngleFromCamera(walker->CurrentPosition()), 75.01f);
        EXPECT_NEAR(walker->TargetPosition().Magnitude(), 0.3f, 1e-4f);
    }
    EXPECT_NEAR(AngleFromCamera(walker->TargetPosition()), 75.0f, 0.01f);
    // A positive horizontal amount moves the point to the camera's left (+x seen from +z looking down -z).
    EXPECT_GT(walker->TargetPosition().x, 0.0f);
}

TEST_F(SphereWalkerTest, ValidationHalvesTheVerticalStepUpToFourTimesAndDropsWhatItNeverAccepts) {
    int asked = 0;
    walker->SetTargetPosValidator([&](Vector3) { return ++asked, false; });
    const Vector3 before = walker->TargetPosition();
    walker->MoveOnSphere(10.0f, 40.0f, sphere->Center(), true);
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(walker->TargetPosition(), before);

    // Only points less than 6 degrees above the start are allowed: 40 halves to 5 (three halvings), the horizontal
    // part stays whole.
    walker->SetTargetPosValidator([](Vector3 p) { return std::asin(p.y / 0.3f) * 57.2958f < 6.0f; });
    walker->MoveOnSphere(0.0f, 40.0f, sphere->Center(), true);
    const float up = std::asin(walker->TargetPosition().y / 0.3f) * 57.2958f;
    EXPECT_NEAR(std::fabs(up), 5.0f, 0.01f);
}

TEST_F(SphereWalkerTest, TwoDragsInOneFrameStartFromTheSamePointAndTheRayFindsTheNearestCollider) {
    walker->MoveOnSphere(10.0f, 0.0f, sphere->Center(), false);
    const Vector3 first = walker->TargetPosition();
    walker->MoveOnSphere(10.0f, 0.0f, sphere->Center(), false);
    EXPECT_LT(Vector3::Distance(walker->TargetPosition(), first), 1e-5f);  // both from the current position

    std::vector<engine::Ref<engine::MeshCollider>> colliders;
    engine::RaycastHit hit;
    EXPECT_FALSE(sphere->TryToRaycastCollider(colliders, hit));
    for (float size : {0.1f, 0.2f}) {
        engine::GameObject* o = engine::GameObject::Create("Head");
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::test::MakeCubeMesh(size));
        colliders.emplace_back(o->AddComponent<engine::MeshCollider>());
    }
    ASSERT_TRUE(sphere->TryToRaycastCollider(colliders, hit));
    EXPECT_NEAR(hit.point.z, 0.1f, 1e-3f);  // the larger cube's face, nearer to the point
}

}  // namespace
}  // namespace Game::Mobile
