/*
 * Plays grabs, trigger presses and releases on a simulated rig and checks which achievements they
 * earn. The fixture puts a stub behind AchievementsHub, marks achievements as ready and assigns
 * both hands before it runs frames, so that the component's setup can finish before a test begins.
 * Tool() builds a grabbable object and Use() performs one full cycle of taking, pressing and
 * letting go. The tests then ask whether an achievement can still be earned.
 */
#include "core/analytics/UsageAchievements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shell/Achievements.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {
namespace {

using engine::Vector3;
using Voq::ControllerHand;

/// Two hands of the simulated rig and tools on a row, one every half metre.
class UsageAchievementsTest : public Voq::test::GrabRigFixture {
protected:
    UsageAchievementsTest() {
        AchievementsHub::SetUpForTests(std::make_shared<AchievementsStubImpl>());
        // Setup waits for this flag, and without it no hand would get a listener.
        Achievements::IsReady() = true;
        ConnectRig();
        right = MakeHand(ControllerHand::Right, Vector3(0, 1, -1), 0.05f);
        left = MakeHand(ControllerHand::Left, Vector3(0, 1, -2), 0.05f);
        usage = engine::GameObject::Create("Usage")->AddComponent<UsageAchievements>();
        // Both hands are assigned before the frames below, because setup reads them once and would
        // skip an empty one.
        usage->handR = engine::Ref<Voq::Grabber>(right);
        usage->handL = engine::Ref<Voq::Grabber>(left);
        Frames(2);
    }
    ~UsageAchievementsTest() override { Achievements::IsReady() = false; }

    Voq::Grabbable* Tool(const std::string& name) {
        auto* o = engine::GameObject::Create(name);
        // Tools stand at x = 0, 0.5, 1 and so on. With boxes 0.1 wide, a gap of 0.4 remains
        // between neighbours, which keeps a hand at one tool clear of the next.
        o->GetTransform()->SetPosition(Vector3(0.5f * static_cast<float>(_tools++), 1, 0));
        o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.1f, 0.1f, 0.1f));
        auto* body = o->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the body stays in the air where it was placed until a
        // hand takes it.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        o->AddComponent<Voq::GrabbableSceneEvents>();  // before the grabbable, which gathers it
        auto* g = o->AddComponent<Voq::Grabbable>();
        g->GrabPhysics = Voq::GrabPhysics::Kinematic;
        Frames(1);
        return g;
    }
    /// The hand takes the tool, switches it on `presses` times and puts it back where it was.
    void Use(ControllerHand hand, Voq::Grabbable* tool, int presses = 1) {
        // The hand stays at this point while it holds the tool, so the tool is let go where it was
        // found.
        const Vector3 at = tool->GetTransform()->Position();
        SetPose(hand, at);
        Frames(2);
        SetGrip(hand, 1);
        Frames(2);
        // A failed ASSERT in a helper ends only the helper; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(tool->BeingHeld) << tool->GetGameObject()->Name();
        // With zero presses the tool is taken and let go without being switched on.
        for (int i = 0; i < presses; ++i) {
            SetTrigger(hand, 1);
            Frames(2);
            SetTrigger(hand, 0);
            Frames(2);
        }
        SetGrip(hand, 0);
        Frames(2);
        // Back to the hand's starting place, away from the row of tools at z = 0.
        SetPose(hand, Vector3(0, 1, hand == ControllerHand::Right ? -1.0f : -2.0f));
        Frames(2);
    }

    Voq::Grabber* right = nullptr;
    Voq::Grabber* left = nullptr;
    UsageAchievements* usage = nullptr;

private:
    int _tools = 0;
};

TEST_F(UsageAchievementsTest, EveryColourAndTrimmerSwitchedOnByEitherHandEarnsItsAchievement) {
    // Twelve colours. Black is missing on purpose and is used later as the one that completes the
    // set.
    const std::vector<std::string> colours = {"White", "LightPink", "Purple", "DarkBlue", "Blue",   "DarkRed",
                                              "Brown", "Orange",    "Teal",   "Green",    "Yellow", "Grey"};
    Use(ControllerHand::Right, Tool("SprayCan_DarkBlue"), 2);
    EXPECT_TRUE(usage->colorCheck.Items().IsUsed("DarkBlue"));
    EXPECT_FALSE(usage->colorCheck.Items().IsUsed("Blue")) << "the can counts by its exact id";
    for (const auto& c : colours)
        if (c != "DarkBlue") Use(ControllerHand::Right, Tool("SprayCan_" + c));
    Voq::Grabbable* black = Tool("SprayCan_Black");
    Use(ControllerHand::Right, black, 0);
    Use(ControllerHand::Left, Tool("Comb"));  // not a spray can
    EXPECT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_19)) << "black was taken but never sprayed";
    Use(ControllerHand::Left, black);  // the listener added at the right hand's grab serves the left hand too
    EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_19));

    // Three variants leave the achievement open; "V_2mm" below is the fourth and completes it.
    for (const char* variant : {"Opt", "V_15mm", "V_5mm"})
        Use(ControllerHand::Left, Tool(std::string("Trimmer_") + variant));
    Use(ControllerHand::Right, Tool("Trimmer"));  // a trimmer without a variant marks nothing
    EXPECT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_18));
    Use(ControllerHand::Right, Tool("Trimmer_V_2mm"));
    EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_18));
}

TEST_F(UsageAchievementsTest, FiveDifferentToolsLetGoUnusedWithinFiveSecondsEarnTheToolAchievement) {
    std::vector<Voq::Grabbable*> tools;
    for (int i = 0; i < 5; ++i) tools.push_back(Tool("Tool" + std::to_string(i)));
    // Only the third tool is pressed, so the five releases include four unused ones, one too few.
    for (int i = 0; i < 4; ++i) Use(ControllerHand::Right, tools[static_cast<std::size_t>(i)], i == 2 ? 1 : 0);
    Use(ControllerHand::Right, tools[4], 0);
    EXPECT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_20)) << "one of them was switched on";
    // 360 frames are six seconds at 60 frames a second, longer than the 5-second window.
    Frames(6 * 60);  // the list empties
    // A use without presses takes 8 frames, so the six uses from here on take 48, well inside the
    // window.
    for (int i = 0; i < 4; ++i) Use(ControllerHand::Left, tools[static_cast<std::size_t>(i)], 0);
    Use(ControllerHand::Left, tools[0], 0);  // the same tool again does not count twice
    EXPECT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_20));
    // The fifth different tool, let go while the other four releases still count.
    Use(ControllerHand::Left, tools[4], 0);
    EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_20));
}

}  // namespace
}  // namespace Game
