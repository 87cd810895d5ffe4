/*
 * Exercises Animator as a plain store of parameters, triggers and layers, as a player of clips
 * under a controller, and as an IK solver for an arm and a head. The playback and IK fixtures each
 * build a small hierarchy; their tests set inputs, run frames with Step and read the transforms
 * back. Inputs act in the frames that follow, whereas Play and Rebind are expected to change the
 * pose at once. The expected numbers derive from the clip keys and bone offsets in the fixtures,
 * so a change there means working the checks out again.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using AnimatorTest = test::EngineFixture;

// No controller is set here, so no transition uses the triggers up and Play on layer 1 just
// records the state's name.
TEST_F(AnimatorTest, KeepsParametersTriggersAndLayerWeights) {
    auto* animator = GameObject::Create("Scissors")->AddComponent<Animator>();
    animator->SetBool("closeScissors", true);
    animator->SetFloat("Flex", 0.25f);
    animator->SetTrigger("Active");
    animator->SetTrigger("Inactive");
    EXPECT_TRUE(animator->GetBool("closeScissors"));
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_EQ(animator->GetFloat("Flex"), 0.25f);
    EXPECT_EQ(animator->TriggerLog(), (std::vector<std::string>{"Active", "Inactive"}));
    EXPECT_TRUE(animator->ConsumeTrigger("Active"));
    EXPECT_FALSE(animator->IsTriggerSet("Active"));
    // A weight above 1 is clamped, so 2 reads back as 1, while layer 0 ignores what is set and
    // stays at 1.
    animator->SetLayerWeight(1, 2.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(0, 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    animator->Play("Open", 1, 0.5f);
    EXPECT_EQ(animator->CurrentState(1), "Open");
    animator->Rebind();
    EXPECT_EQ(animator->CurrentState(1), "");
    EXPECT_FALSE(animator->GetBool("closeScissors"));
}

// A head that nods once on a trigger and leans while a bool holds, over an idle that sways it in a loop.
class AnimatorPlaybackTest : public test::EngineFixture {
protected:
    // Times and values pair up by index, so both lists need the same length. Positions and scales
    // fill x, y and z of the Vector4; a rotation uses all four as a quaternion.
    static TransformCurve Keys(std::string path, TransformCurve::Property property, std::vector<float> times,
                               std::vector<Vector4> values) {
        TransformCurve curve;
        curve.path = std::move(path);
        curve.property = property;
        curve.times = std::move(times);
        curve.values = std::move(values);
        return curve;
    }
    // An empty next names no follower, which suits the looping states because they never reach an
    // end.
    static AnimatorState State(const char* name, std::shared_ptr<const AnimationClip> clip, bool loop,
                               const char* next = "") {
        AnimatorState state;
        state.name = name;
        state.loop = loop;
        state.next = next;
        state.motion = std::move(clip);
        return state;
    }
    void SetUp() override {
        using P = TransformCurve::Property;
        // The rest position has to be in place before the animator binds: the bound pose is what a
        // clip that leaves the head's position alone, or Rebind, puts back.
        head->SetLocalPosition(Vector3(0, 1.5f, 0));
        // x changes by 0.1 per second, out for one second and back for the next, so 0.25 s gives
        // 0.025 and 2 s is the start again.
        auto sway = std::make_shared<AnimationClip>(
                "sway", std::vector{Keys("Head", P::LocalPosition, {0, 1, 2},
                                         {Vector3(0, 1.5f, 0), Vector3(0.1f, 1.5f, 0), Vector3(0, 1.5f, 0)})});
        // The second key is 45 degrees about x (sin and cos of 22.5), so the nod turns 45 degrees
        // per second. No object in the fixture has the path of the scale curve, so playing the nod
        // also covers a curve without a target.
        auto nod = std::make_shared<AnimationClip>(
                "nod", std::vector{Keys("Head", P::LocalRotation, {0, 1},
                                        {Vector4(0, 0, 0, 1), Vector4(0.38268343f, 0, 0, 0.9238795f)}),
                                   Keys("Missing/Part", P::LocalScale, {0}, {Vector3(2, 2, 2)})});
        // The empty path stands for the animator's own object, so this clip moves the customer and
        // not the head.
        auto lean = std::make_shared<AnimationClip>(
                "lean", std::vector{Keys("", P::LocalPosition, {0}, {Vector3(0, 0, 0.5f)})});
        auto controller = std::make_shared<AnimatorController>();
        controller->defaultState = "idle";
        controller->states = {State("idle", sway, true), State("nod", nod, false, "idle"), State("lean", lean, true)};
        // The first two transitions leave from unset and still fire out of idle. The two that read
        // the bool want opposite values, so they can never both hold in one frame and send the
        // state back and forth.
        AnimatorTransition onNod, toLean, fromLean;
        onNod.to = "nod";
        onNod.trigger = "nod";
        toLean.to = "lean";
        toLean.boolParameter = "leaning";
        fromLean.from = "lean";
        fromLean.to = "idle";
        fromLean.boolParameter = "leaning";
        fromLean.boolValue = false;
        controller->transitions = {onNod, toLean, fromLean};
        animator->SetController(controller);
    }
    float HeadAngle() const { return Quaternion::Angle(Quaternion::Identity(), head->LocalRotation()); }

    // Members initialise in the order they are declared: the head needs the customer as parent and
    // the animator needs it as owner, so customer must stay first.
    GameObject* customer = GameObject::Create("Customer");
    Transform* head = GameObject::Create("Head", customer->GetTransform())->GetTransform();
    Animator* animator = customer->AddComponent<Animator>();
};

TEST_F(AnimatorPlaybackTest, ATriggerPlaysItsClipOnceAndTheNextStateTakesOverAtTheExactTime) {
    Step(1, 0.25f);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_NEAR(head->LocalPosition().x, 0.025f, 1e-6f);
    animator->SetTrigger("nod");
    // The transition is taken before time advances, so the whole 0.25 s counts for the nod: 0.25 *
    // 45 = 11.25 degrees.
    Step(1, 0.25f);
    EXPECT_EQ(animator->CurrentState(), "nod");
    EXPECT_FALSE(animator->IsTriggerSet("nod")) << "the transition uses the trigger up";
    EXPECT_EQ(head->LocalPosition(), Vector3(0, 1.5f, 0)) << "what the clip does not move is back at its pose";
    EXPECT_NEAR(HeadAngle(), 11.25f, 0.01f);
    Step(2, 0.25f);
    EXPECT_NEAR(HeadAngle(), 33.75f, 0.01f);
    EXPECT_TRUE(animator->IsPlaying());
    Step(1, 0.3f);  // 1.05 s: the nod ended 0.05 s ago
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_NEAR(animator->StateTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(HeadAngle(), 0.0f, 0.01f);
    EXPECT_NEAR(head->LocalPosition().x, 0.005f, 1e-6f);
    // 0.05 s carried over from the nod plus 0.2 s makes 0.25 s, and seven more steps of 0.25 s
    // reach exactly 2.0 s, where the loop wraps.
    Step(1, 0.2f);
    Step(7, 0.25f);  // the idle loops: 2.0 s is its start again
    EXPECT_NEAR(animator->StateTime(), 0.0f, 1e-5f);
    EXPECT_NEAR(head->LocalPosition().x, 0.0f, 1e-5f);
}

TEST_F(AnimatorPlaybackTest, AStateThatFadesInBlendsFromThePoseItFound) {
    // Index 1 is the nod. The animator shares this controller object, so the edit reaches it
    // without another SetController.
    animator->Controller()->states[1].fadeIn = 0.5f;
    Step(2, 0.25f);  // the idle sways the head to x = 0.05
    animator->SetTrigger("nod");
    Step(1, 0.25f);  // half the fade: halfway from the sway back to rest, and halfway into the nod's 11.25 degrees
    EXPECT_NEAR(head->LocalPosition().x, 0.025f, 1e-6f);
    EXPECT_NEAR(HeadAngle(), 5.625f, 0.01f);
    // The fade's 0.5 s are over, so the nod's pose shows unblended: 0.5 s * 45 = 22.5 degrees.
    Step(1, 0.25f);
    EXPECT_NEAR(head->LocalPosition().x, 0.0f, 1e-6f);
    EXPECT_NEAR(HeadAngle(), 22.5f, 0.01f);
}

TEST_F(AnimatorPlaybackTest, ABoolHoldsItsStateAndTheAnimatorOnlyMovesWhileItRuns) {
    animator->SetBool("leaning", true);
    Step(1, 0.1f);
    EXPECT_EQ(animator->CurrentState(), "lean");
    EXPECT_EQ(customer->GetTransform()->LocalPosition(), Vector3(0, 0, 0.5f));
    Step(3, 0.1f);
    EXPECT_NEAR(animator->StateTime(), 0.0f, 1e-6f) << "a held bool does not restart its state";
    animator->SetBool("leaning", false);
    Step(1, 0.25f);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(customer->GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_NEAR(head->LocalPosition().x, 0.025f, 1e-6f);
    // A disabled animator gets no frame, so the pose stays where the last one left it and is not
    // reset.
    animator->SetEnabled(false);
    Step(1, 0.25f);
    EXPECT_NEAR(head->LocalPosition().x, 0.025f, 1e-6f);
    animator->SetEnabled(true);
    // Half of the one-second nod is 22.5 degrees, checked without a Step because Play applies the
    // pose itself.
    animator->Play("nod", 0, 0.5f);
    EXPECT_NEAR(HeadAngle(), 22.5f, 0.01f);
    animator->Rebind();
    EXPECT_EQ(head->LocalPosition(), Vector3(0, 1.5f, 0));
    EXPECT_NEAR(HeadAngle(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A humanoid torso facing +z: hips at 1 m, a head above, a right arm out along +x (upper 0.3 m, lower
// 0.25 m, the elbow bent slightly back), and an IK handler that sets what the test asks for.
class AnimatorIKTest : public test::EngineFixture {
protected:
    // Stands in for game code: the test swaps the function in set between steps, and an empty one
    // leaves the goals untouched. It must sit on the same object as the Animator, which it looks
    // up on each call.
    struct Goals final : MonoBehaviour, IAnimatorIK {
        std::function<void(Animator&)> set;
        int calls = 0;
        void OnAnimatorIK(int layer) override {
            EXPECT_EQ(layer, 0);
            ++calls;
            if (set) set(*GetComponent<Animator>());
        }
    };

    AnimatorIKTest() {
        GameObject* root = GameObject::Create("Avatar");
        Transform* hips = GameObject::Create("Hips", root->GetTransform())->GetTransform();
        hips->SetLocalPosition({0, 1, 0});
        head = GameObject::Create("Head", hips)->GetTransform();
        head->SetLocalPosition({0, 0.6f, 0});
        upper = GameObject::Create("UpperArm", hips)->GetTransform();
        upper->SetLocalPosition({0.2f, 0.4f, 0});
        lower = GameObject::Create("LowerArm", upper)->GetTransform();
        lower->SetLocalPosition({0.3f, 0, -0.02f});
        hand = GameObject::Create("Hand", lower)->GetTransform();
        hand->SetLocalPosition({0.25f, 0, 0.02f});
        animator = root->AddComponent<Animator>();
        animator->SetHumanBones({{HumanBodyBones::Hips, hips},
                                 {HumanBodyBones::Head, head},
                                 {HumanBodyBones::RightUpperArm, upper},
                                 {HumanBodyBones::RightLowerArm, lower},
                                 {HumanBodyBones::RightHand, hand}});
        goals = root->AddComponent<Goals>();
        // Read last, once every offset is set. Adding up the chain gives (0.2 + 0.3 + 0.25, 1 +
        // 0.4, 0) = (0.75, 1.4, 0).
        restHand = hand->Position();
    }

    Animator* animator = nullptr;
    Goals* goals = nullptr;
    Transform *head = nullptr, *upper = nullptr, *lower = nullptr, *hand = nullptr;
    Vector3 restHand;
};

TEST_F(AnimatorIKTest, TheHandlerSetsGoalsEachFrameAndTheLimbAndHeadFollowThem) {
    // The target must lie within the arm's reach for the hand to get there: it is about 0.42 m
    // from the shoulder at (0.2, 1.4, 0), and the arm spans about 0.55 m.
    const Vector3 target(0.45f, 1.25f, 0.3f);
    const Quaternion grip = Quaternion::Euler(0, 0, 45);
    // The function refers to the local target and grip, so the steps that call it must run while
    // both are in scope.
    goals->set = [&](Animator& a) {
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
        a.SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
        a.SetIKPosition(AvatarIKGoal::RightHand, target);
        a.SetIKRotation(AvatarIKGoal::RightHand, grip);
        a.SetLookAtWeight(1);
        a.SetLookAtPosition(Vector3(2, 1.6f, 2));
    };
    Step(3);
    EXPECT_EQ(goals->calls, 3) << "once a frame";
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand), hand);
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
    EXPECT_LT(Vector3::Distance(hand->Position(), target), 1e-3f);
    EXPECT_LT(Quaternion::Angle(hand->Rotation(), grip), 0.1f);
    // The point is level with the head at (0, 1.6, 0), so facing it is a pure turn of 45 degrees
    // from +z. A dot product of 0.999 allows about 2.5 degrees of error.
    const Vector3 look = (Vector3(2, 1.6f, 2) - head->Position()).Normalized();
    EXPECT_GT(Vector3::Dot(head->Forward(), look), 0.999f) << "the head faces the look-at point";
}

TEST_F(AnimatorIKTest, WeightsStayAsSetAndTheLimbReturnsToItsPoseWithoutThem) {
    goals->set = [](Animator& a) {
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
        a.SetIKPosition(AvatarIKGoal::RightHand, Vector3(0.3f, 1.0f, 0.3f));
    };
    Step(2);
    // An assertion that ends the test, since the later return to rest would prove nothing if the
    // hand had never moved.
    ASSERT_GT(Vector3::Distance(hand->Position(), restHand), 0.1f);
    goals->set = nullptr;  // sets nothing: the goal of the last frames holds
    Step(2);
    EXPECT_LT(Vector3::Distance(hand->Position(), Vector3(0.3f, 1.0f, 0.3f)), 1e-3f);
    // Only the weight changes; the goal position stays set but no longer pulls.
    goals->set = [](Animator& a) { a.SetIKPositionWeight(AvatarIKGoal::RightHand, 0); };
    Step(1);
    EXPECT_LT(Vector3::Distance(hand->Position(), restHand), 1e-4f) << "each pass starts from the bound pose";
}

TEST_F(AnimatorIKTest, AnAnimatorWithoutAvatarOrHandlerLeavesTheBonesAlone) {
    // The goal set next has full weight, so only the lack of a handler can keep the hand still.
    // The goals pointer must not be used after this.
    Object::DestroyImmediate(goals);
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    animator->SetIKPosition(AvatarIKGoal::RightHand, Vector3(0, 2, 0));
    Step(2);
    EXPECT_EQ(hand->Position(), restHand) << "no handler, no IK pass";
    EXPECT_TRUE(animator->IsHuman());
    // Being human depends on the bone list alone, not on a handler, so an empty list ends it.
    animator->SetHumanBones({});
    EXPECT_FALSE(animator->IsHuman());
}

}  // namespace
}  // namespace engine
