/*
 * Checks the daze on hand-built eyes, then the blink and grimace on an instantiated customer
 * prefab, and finally the direction test of EyeTrigger. Time advances only through Step, so the
 * animation checks depend on the number of steps taken before each of them.
 */
#include "core/customers/CharacterEyes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/customers/EyeTrigger.h"
#include "core/customers/SquintingEyes.h"
#include "core/session/SessionFixture.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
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
    // Lets OnStarted run, which finds the SquintingEyes through dazedEyes; the references
    // therefore have to be assigned before this step.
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
    // Sixty further steps carry the daze past its two-second wait, after which the open and
    // squinting eyes must have swapped back.
    Step(60);
    EXPECT_FALSE(eyes->IsDazed());
    EXPECT_TRUE(open->ActiveSelf());
    EXPECT_FALSE(squint->ActiveSelf());
}

class GeneratedFaceTest : public test::SessionFixture {};

// The generated seated customer's face: the eyes' idle loop blinks, and a spray in the eyes plays the mouth's
// grimace once and puts the mouth back exactly at rest.
TEST_F(GeneratedFaceTest, TheEyesBlinkAndASprayGrimacesTheMouthThenReturnsItToRest) {
    StartEngine();
    auto templ = engine::Resources::Load<engine::GameObject>("Prefabs/Characters/Alex_Sitting");
    ASSERT_TRUE(templ);
    engine::GameObject* customer =
            engine::Object::Instantiate(templ.get(), engine::Vector3(0, 0, 0), engine::Quaternion::Identity());
    log.Clear();  // the template names grab and prop components of folders this test does not register
    engine::Transform* lid = customer->GetTransform()->Find("Eyes/LeftEyelid");
    engine::Transform* mouth = customer->GetTransform()->Find("Head/Mouth");
    // Stops the test here if the prefab lacks either part, before the pointers are used below.
    ASSERT_TRUE(lid && mouth);
    auto* eyes = customer->GetTransform()->Find("Eyes")->GetGameObject()->GetComponent<CharacterEyes>();
    auto* mouthAnimator = customer->GetTransform()->Find("Head")->GetGameObject()->GetComponent<engine::Animator>();
    ASSERT_TRUE(eyes && mouthAnimator && mouthAnimator->Controller());
    // Taken before the first step, so these are the untouched rest scales that later checks
    // compare with exactly.
    const engine::Vector3 lidOpen = lid->LocalScale(), mouthRest = mouth->LocalScale();
    EXPECT_LT(lidOpen.y, 0.01f) << "the eyelids rest out of sight";

    float widest = 0.0f;
    for (int i = 0; i < 95; ++i) {  // one blink loop
        Step();
        // The largest height over the whole loop is kept, so the check does not depend on which
        // frame the eyelid closes in.
        widest = std::max(widest, lid->LocalScale().y);
    }
    EXPECT_GT(widest, 0.9f) << "a blink covers the eye";
    EXPECT_EQ(mouth->LocalScale(), mouthRest) << "the mouth rests until sprayed";

    // Passing false leaves out the tears; the eye swap and the mouth trigger happen either way.
    eyes->Daze(false);
    Step(23);  // three quarters of a second: the grimace at its widest
    EXPECT_EQ(mouthAnimator->CurrentState(), "sprayedEyes");
    EXPECT_GT(mouth->LocalScale().x, mouthRest.x * 1.3f);
    EXPECT_LT(mouth->LocalScale().y, mouthRest.y * 0.5f);
    // By now 53 steps have passed since the spray, and the mouth must have returned to its exact
    // rest scale rather than one close to it.
    Step(30);
    EXPECT_EQ(mouthAnimator->CurrentState(), "rest");
    EXPECT_EQ(mouth->LocalScale(), mouthRest);
    Step(60);
    EXPECT_FALSE(eyes->IsDazed());
    // Checked again after the daze has ended, so a grimace that played a second time and stuck
    // would show up.
    EXPECT_EQ(mouth->LocalScale(), mouthRest);
    // Counts only what was logged after the Clear above, so messages from loading the template do
    // not matter.
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Warning), 0u);
}

TEST(EyeTrigger, ReactsToSpraysFromTheFrontAndJustBehindTheEyePlane) {
    const engine::Vector3 forward(0, 0, 1);
    struct Case {
        // Only z varies while the sideways offset stays at 0.3. The cases place the cutoff between
        // -0.07, which still dazes, and -0.1, which does not.
        float z;
        bool dazes;
    } cases[] = {{0.2f, true}, {0.0f, true}, {-0.05f, true}, {-0.07f, true}, {-0.1f, false}};
    for (const auto& c : cases) EXPECT_EQ(EyeTrigger::PassesDirection(forward, {0.3f, 0, c.z}), c.dazes) << c.z;
}

}  // namespace
}  // namespace Game
