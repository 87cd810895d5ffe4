#include "core/customers/CharacterEyes.h"

#include <gtest/gtest.h>

#include "core/customers/EyeTrigger.h"
#include "core/customers/SquintingEyes.h"
#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

class CharacterEyesTest : public engine::test::EngineFixture {};

TEST_F(CharacterEyesTest, ADazeLastsTwoSecondsCannotOverlapAndTearsComeAtMostEveryFifteenHundredths) {
    auto* object = engine::GameObject::Create("Eyes");
    auto* open = engine::GameObject::Create("Open", object->GetTransform());
    auto* dazed = engine::GameObject::Create("Dazed", object->GetTransform());
    auto* squint = engine::GameObject::Create("Squint", dazed->GetTransform());
    auto* squinting = dazed->AddComponent<SquintingEyes>();
    squinting->eyes = {squint};
    auto* eyes = object->AddComponent<CharacterEyes>();
    eyes->dazedEyes = dazed;
    eyes->defaultEyes = {open};
    Step();
    eyes->Daze(true);
    EXPECT_TRUE(eyes->IsDazed());
    EXPECT_FALSE(open->ActiveSelf());
    EXPECT_TRUE(squint->ActiveSelf());
    for (int i = 0; i < 9; ++i) {  // asked every frame for 0.27 s: one more burst, 0.15 s after the first
        eyes->Daze(true);
        Step();
    }
    EXPECT_EQ(squinting->Bursts(), 2);
    Step(60);
    EXPECT_FALSE(eyes->IsDazed());
    EXPECT_TRUE(open->ActiveSelf());
    EXPECT_FALSE(squint->ActiveSelf());
}

TEST(EyeTrigger, ReactsToSpraysFromTheFrontAndJustBehindTheEyePlane) {
    const engine::Vector3 forward(0, 0, 1);
    struct Case {
        float z;
        bool dazes;
    } cases[] = {{0.2f, true}, {0.0f, true}, {-0.05f, true}, {-0.07f, true}, {-0.1f, false}};
    for (const auto& c : cases) EXPECT_EQ(EyeTrigger::PassesDirection(forward, {0.3f, 0, c.z}), c.dazes) << c.z;
}

}  // namespace
}  // namespace Game
