/*
 * Runs the blower and the comb on real stems from the shared tool fixture, stepping frames and
 * then reading the stems' curves or grow directions. Tools are placed or moved by hand, so a
 * test's distances and speeds follow from its positions.
 */
#include "dreads/tools/DreadBlowEffector.h"

#include <gtest/gtest.h>

#include "dreads/tools/DreadCombEffector.h"
#include "dreads/tools/DreadToolTestScene.h"

namespace Game {
namespace {

using engine::Vector3;

class DreadEffectorTest : public test::DreadToolFixture {};

TEST_F(DreadEffectorTest, TheBlowerPushesTheTipsOfTheStemsItReachesAlongItsForwardAxis) {
    // The blower sits 0.02 above the near lock, inside its default radius of 0.1, while the far
    // lock is almost 2 away.
    DreadStem* near = Straight(0.3f);
    DreadStem* far = Straight(0.3f, Vector3(0, 3, 0));
    const Vector3 nearTip = near->GetLastRenderedBasePoints()[2], farTip = far->GetLastRenderedBasePoints()[2];
    // Blowing up (+y) onto the first lock's middle.
    Make<DreadBlowEffector>("Blower", Vector3(0.2f, 1.02f, 0), engine::Quaternion::LookRotation(Vector3::Up(),
                                                                                                 Vector3::Forward()));
    Frames(3);
    EXPECT_GT(near->GetLastRenderedBasePoints()[2].y, nearTip.y + 1e-3f);
    EXPECT_NEAR((far->GetLastRenderedBasePoints()[2] - farTip).Magnitude(), 0.0f, 1e-6f) << "out of reach";
}

TEST_F(DreadEffectorTest, EnablingABlowerWithoutARegistryThrows) {
    engine::Object::DestroyImmediate(registry->GetGameObject());
    auto* go = engine::GameObject::Create("Blower");
    // Keeping the object inactive delays OnEnabled until the registry is gone and the log is
    // empty, so the message found can only come from the activation below.
    go->SetActive(false);
    go->AddComponent<DreadBlowEffector>();
    Logs().Clear();
    go->SetActive(true);
    EXPECT_TRUE(Logs().Contains("DreadRegistry instance is not available."));
}

TEST_F(DreadEffectorTest, TheCombTurnsTheRootsStrictlyWithinItsRadiusWhileMovingFastEnough) {
    DreadStem* inside = MakeStem(Vector3(0, 1, 0), Vector3::Up(), 0.3f);
    DreadStem* onEdge = MakeStem(Vector3(0.1f, 1, 0), Vector3::Up(), 0.3f);
    Frames();
    auto* comb = Make<DreadCombEffector>("Comb", Vector3(0, 1, 0));
    comb->radius = 0.1f;
    int applied = 0;
    comb->onAppliedToDread.AddListener([&] { ++applied; });
    // Slower than 0.75 m/s: nothing.
    for (int i = 0; i < 5; ++i) {
        comb->GetTransform()->SetPosition(Vector3(0, 1, 0.005f * i));  // 0.3 m/s along +z
        Frames();
    }
    EXPECT_EQ(applied, 0);
    for (int i = 0; i < 5; ++i) {
        // This starts at z = 0.02, where the slow loop stopped, so no jump between the loops adds
        // speed. Steps of 0.02 at 60 frames per second give 1.2 m/s, above the default minimum of
        // 0.75.
        comb->GetTransform()->SetPosition(Vector3(0, 1, 0.02f + 0.02f * i));  // 1.2 m/s along +z
        Frames();
    }
    EXPECT_GT(applied, 0);
    EXPECT_GT(inside->stemGrowRotation->Forward().z, 0.5f) << "turned toward the comb's motion";
    EXPECT_NEAR(onEdge->stemGrowRotation->Forward().z, 0.0f, 1e-4f) << "a root 0.1 away is not combed";
}

}  // namespace
}  // namespace Game
