/*
 * Exercises the demo scene's helper components through the engine: each test builds its objects,
 * drives them with method calls or simulated hand input, steps frames and checks what can be seen
 * from outside. MakeDemo wires the shared scene for the first four tests and leaves the holder,
 * items and launcher in the fixture for them to use. The last two tests build a lone cube or
 * liquid object instead. Frames must pass between an action and its check wherever startup,
 * grabbing or destruction has to take effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Text.h"
#include "vr_samples/combat/CombatTestScene.h"
#include "vr_samples/combat/ProjectileLauncher.h"
#include "vr_samples/utilities/DemoCube.h"
#include "vr_samples/utilities/DemoScript.h"
#include "vr_samples/utilities/FPSText.h"
#include "vr_samples/utilities/LiquidWobble.h"

namespace Voq::Samples::test {
namespace {

using engine::Vector3;
constexpr auto R = ControllerHand::Right;

class DemoTest : public CombatFixture {
protected:
    // The object stays inactive until every reference is set and the two cubes exist, so that its
    // startup finds them; the closing frame then lets that startup run before a test uses the
    // result.
    DemoScript* MakeDemo() {
        auto* o = engine::GameObject::Create("Demo");
        o->SetActive(false);
        auto* demo = o->AddComponent<DemoScript>();
        demo->LabelToUpdate = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        demo->JoystickText = engine::GameObject::Create("JoystickLabel")->AddComponent<engine::Text>();
        holder = engine::GameObject::Create("Items")->GetTransform();
        demo->ItemsHolder = holder;
        // The items start at (0, 1, 2) and (1, 1, 2). Without gravity they stay exactly there,
        // which the reset test relies on when it compares positions for equality.
        for (int i = 0; i < 2; ++i) {
            Grabbable* item = MakeItem("Item", Vector3(static_cast<float>(i), 1, 2));
            item->GetRigidbody()->SetUseGravity(false);
            item->GetTransform()->SetParent(holder, true);
            items.push_back(item);
        }
        auto* launcherObject = engine::GameObject::Create("Launcher");
        launcher = launcherObject->AddComponent<ProjectileLauncher>();
        launcher->MuzzleTransform = launcherObject->GetTransform();
        // The projectile template is inactive and far below the scene, so it takes no part in the
        // tests itself.
        auto* ball = MakeBox("Ball", Vector3(0, -50, 0), Vector3(0.1f, 0.1f, 0.1f), true);
        ball->SetActive(false);
        launcher->ProjectileObject = ball;
        demo->DemoLauncher = launcher;
        for (const char* name : {"GravityCube 1", "GravityCube 3"}) MakeBox(name, Vector3(5, 5, 5), Vector3::One(), true);
        o->SetActive(true);
        Frames(1);
        return demo;
    }
    engine::Transform* holder = nullptr;
    std::vector<Grabbable*> items;
    ProjectileLauncher* launcher = nullptr;
};

TEST_F(DemoTest, LabelsFollowTheSliderAndJoystickAndTheCubesSpin) {
    DemoScript* demo = MakeDemo();
    // The label drops the fraction, 40.7 to 40, while the launcher's force keeps it: 0.407 of the
    // initial force.
    demo->UpdateSliderText(40.7f);
    EXPECT_EQ(demo->LabelToUpdate->GetText(), "Power : 40%");
    EXPECT_FLOAT_EQ(launcher->ProjectileForce, 0.407f * launcher->GetInitialProjectileForce());
    // Both axes are cut toward zero, so -3.5 shows as -3 and not -4.
    demo->UpdateJoystickText(12.9f, -3.5f);
    EXPECT_EQ(demo->JoystickText->GetText(), "X : 12\nY: -3");
    Frames(1);
    auto* third = engine::GameObject::Find("GravityCube 3")->GetComponent<engine::Rigidbody>();
    EXPECT_LT(Vector3::Distance(third->AngularVelocity(), Vector3(0, 0, 0.2f)), 1e-3f) << "the third cube spins about z";
}

TEST_F(DemoTest, ResettingLeavesHeldItemsAndItemsMovedOutAlone) {
    DemoScript* demo = MakeDemo();
    ConnectRig();
    items[0]->GetTransform()->SetPosition(Vector3(3, 3, 3));
    items[1]->GetTransform()->SetPosition(Vector3(4, 4, 4));
    // Only the parent changes here; the item stays at (4, 4, 4) in the world, so a later move
    // could come only from the reset.
    items[1]->GetTransform()->SetParent(nullptr, true);
    demo->ResetGrabbables();
    EXPECT_EQ(items[0]->GetTransform()->Position(), Vector3(0, 1, 2));
    EXPECT_EQ(items[1]->GetTransform()->Position(), Vector3(4, 4, 4)) << "moved out of the holder";
    // The hand appears exactly where the reset has just put the first item, so that closing the
    // grip picks it up.
    MakeHand(R, Vector3(0, 1, 2));
    SetPose(R, Vector3(0, 1, 2));
    Frames(2);
    SetGrip(R, 1);
    Frames(3);
    ASSERT_TRUE(items[0]->BeingHeld);
    // Lifting the hand by 0.5 takes the item away from its start position; otherwise a reset that
    // wrongly moved it would go unnoticed.
    SetPose(R, Vector3(0, 1.5f, 2));
    Frames(3);
    const Vector3 held = items[0]->GetTransform()->Position();
    demo->ResetGrabbables();
    EXPECT_EQ(items[0]->GetTransform()->Position(), held) << "a held item stays in the hand";
}

TEST_F(DemoTest, TheLauncherKeepsAtMostItsCountOfShots) {
    DemoScript* demo = MakeDemo();
    for (int i = 0; i < 6; ++i) demo->ShootLauncher();
    ASSERT_EQ(demo->LaunchedObjects().size(), 6u);
    // The reference is taken before the seventh shot because that call drops the oldest entry from
    // the list. It turns false once its object is destroyed.
    const engine::Ref<engine::GameObject> oldest = demo->LaunchedObjects().front();
    demo->ShootLauncher();  // six listed: the oldest goes first
    Frames(1);
    EXPECT_FALSE(oldest) << "destroyed";
    EXPECT_EQ(demo->LaunchedObjects().size(), 6u);
    for (const auto& shot : demo->LaunchedObjects()) EXPECT_TRUE(shot);
}

TEST_F(DemoTest, HandedOutClipsAreCappedByDestroyingLooseOldOnesOnly) {
    DemoScript* demo = MakeDemo();
    ConnectRig();
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Grabbable* clipTemplate = MakeItem("Clip", Vector3(0, -20, 0), GrabPhysics::Kinematic);
    clipTemplate->GetGameObject()->SetActive(false);
    demo->AmmoObject = clipTemplate->GetGameObject();
    auto* gun = engine::GameObject::Create("Gun")->GetTransform();
    // Each clip is grabbed and let go again, so the hand is free for the next one and the clips
    // end up loose, except the first, which is parented to the gun.
    for (int i = 0; i < 5; ++i) {
        demo->GrabAmmo(hand);
        Frames(2);
        ASSERT_TRUE(demo->DemoClips().back());
        hand->TryRelease();
        Frames(1);
        if (i == 0) demo->DemoClips().front()->GetTransform()->SetParent(gun, true);  // the first sits in a gun
    }
    ASSERT_EQ(demo->DemoClips().size(), 5u);
    const engine::Ref<Grabbable> inGun = demo->DemoClips().front();
    // The sixth grab takes the list from five to six and leaves the gun's clip alive, although it
    // is the oldest.
    demo->GrabAmmo(hand);
    Frames(1);
    EXPECT_TRUE(inGun) << "a clip in a gun stays";
    EXPECT_EQ(demo->DemoClips().size(), 6u);
    hand->TryRelease();
    Frames(1);
    inGun->GetTransform()->SetParent(nullptr, true);  // taken out of the gun: loose now
    demo->GrabAmmo(hand);
    Frames(1);
    EXPECT_FALSE(inGun);
}

TEST_F(DemoTest, ACubeShowsItsStateMaterialAndTheFrameRateIsShown) {
    auto* o = MakeBox("Cube", Vector3(0, 1, 0), Vector3::One(), false);
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto plain = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
    renderer->SetSharedMaterial(plain);
    auto* cube = o->AddComponent<DemoCube>();
    // The copies look alike but are separate objects, so the pointer comparisons below can tell
    // the three materials apart.
    cube->HighlightMaterial = std::make_shared<engine::Material>(*plain);
    cube->ActiveMaterial = std::make_shared<engine::Material>(*plain);
    // The Text goes on first because FPSText looks it up once, at its start.
    auto* fps = engine::GameObject::Create("Fps")->AddComponent<engine::Text>()->GetGameObject()->AddComponent<FPSText>();
    // After about 60 updates the smoothed time is short by 0.9^60, some 0.2 percent, so the rate
    // comes to about 60.1 and rounds up to 61.
    Frames(60);
    cube->SetHovering();
    EXPECT_EQ(renderer->SharedMaterial(), cube->HighlightMaterial);
    cube->SetActive();
    EXPECT_EQ(renderer->SharedMaterial(), cube->ActiveMaterial);
    cube->ResetHovering();
    EXPECT_EQ(renderer->SharedMaterial(), plain);
    // The smoothed frame time climbs toward 1/60 s from below: 60 or, rounded up, 61.
    const std::string shown = fps->GetComponent<engine::Text>()->GetText();
    EXPECT_TRUE(shown == "60 FPS" || shown == "61 FPS") << shown;
}

TEST_F(DemoTest, LiquidSettlesAtRestAndAJoltAddsAtMostMaxWobble) {
    auto* o = engine::GameObject::Create("Liquid");
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color")));
    auto* liquid = o->AddComponent<LiquidWobble>();
    // The component has to record its starting position before the jump, or there would be no
    // motion to measure.
    Frames(2);
    o->GetTransform()->SetPosition(Vector3(5, 0, 0));  // a jolt of 5 m in one frame
    Frames(1);
    // At 1/60 s a frame the jump is a speed of 300, far beyond the clamp, so the amount lands on
    // MaxWobble; the small margin allows for rounding.
    EXPECT_LE(std::fabs(liquid->WobbleAmountToAddX()), liquid->MaxWobble + 1e-6f);
    EXPECT_GT(std::fabs(liquid->WobbleAmountToAddX()), 0.0f);
    // With Recovery at 1, ten seconds leave about e^-10 of the amount, well under the limit
    // checked here.
    RunFor(10.0f);
    EXPECT_LT(std::fabs(liquid->WobbleAmountToAddX()), 1e-3f);
    EXPECT_LT(std::fabs(renderer->GetMaterial()->GetFloat("_WobbleX")), 1e-3f);
}

}  // namespace
}  // namespace Voq::Samples::test
