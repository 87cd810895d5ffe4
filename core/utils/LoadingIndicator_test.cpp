/*
 * Runs three small components through timed frames and checks what each does to its object. The
 * frame lengths are chosen so that the samples fall on known points of each animation.
 */
#include "core/utils/LoadingIndicator.h"

#include <gtest/gtest.h>

#include "core/utils/FPSBreak.h"
#include "core/utils/UIPulse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class SmallComponents : public engine::test::EngineFixture {};

TEST_F(SmallComponents, LoadingIndicatorStepsAFifthOfATurn) {
    GameObject* go = GameObject::Create("Spinner");
    go->AddComponent<LoadingIndicator>();
    // Each frame adds 0.5 steps, so the count runs 0.5, 1, 1.5, 2, 2.5, 3 and the angle changes on
    // every second frame.
    const float expected[] = {0, -72, -72, -144, -144, -216};  // speed 5 at 0.1 s frames
    for (float z : expected) {
        Step(1, 0.1f);
        EXPECT_TRUE(go->GetTransform()->LocalRotation() == Quaternion::Euler(0, 0, z)) << z;
    }
}

TEST_F(SmallComponents, UIPulseCyclesEveryPointNineSeconds) {
    GameObject* go = GameObject::Create("Badge");
    go->AddComponent<UIPulse>();
    // The tiny first frame lets the component start while using almost no time, so the sums below
    // count from about zero.
    Step(1, 0.0001f);  // starts the sequence
    Step(6, 0.05f);    // 0.3 s: still waiting
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.0f, 1e-3f);
    Step(6, 0.05f);  // 0.6 s: grown
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.2f, 2e-3f);
    // The grown scale has a z of 0, unlike its x and y of 1.2.
    EXPECT_NEAR(go->GetTransform()->LocalScale().z, 0.0f, 2e-3f);
    Step(6, 0.05f);  // 0.9 s: back
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.0f, 2e-3f);
    Step(12, 0.05f);  // 1.5 s: grown again in the next cycle
    EXPECT_NEAR(go->GetTransform()->LocalScale().y, 1.2f, 2e-3f);
    engine::Object::DestroyImmediate(go);
    Step(2, 0.05f);  // the killed sequence no longer touches anything
}

TEST_F(SmallComponents, FPSBreakRemovesItself) {
    GameObject* go = GameObject::Create("Marker");
    go->AddComponent<FPSBreak>();
    // One frame is enough for the component to be gone from its object.
    Step();
    EXPECT_EQ(go->GetComponent<FPSBreak>(), nullptr);
}

}  // namespace
