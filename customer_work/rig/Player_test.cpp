/*
 * Tests the headset player on a rig assembled from the framework's test fixture. Settings live in
 * shared in-memory loaders, so a test that needs particular values writes them before
 * MakeGamePlayer adds the components that read them. MakeGamePlayer wires the hands, renderers and
 * materials, and the tests then drive sticks, head pose, settings events or teleports. Effects
 * that need frames to pass are checked only after Settle or Frames has run.
 */
#include "customer_work/rig/Player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/io/Loaders.h"
#include "customer_work/rig/AdvancedPlayerTeleport.h"
#include "customer_work/rig/PlayerTeleportation.h"
#include "customer_work/rig/RigComponents.h"
#include "engine/render/MeshRenderer.h"
#include "vr_framework/locomotion/LocomotionTestRig.h"
#include "vr_framework/locomotion/PlayerRotation.h"

namespace Game::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

class PlayerTest : public Voq::test::PlayerRigFixture {
protected:
    // The loaders are process-wide, so they are reset before each test as well as after it;
    // otherwise a hand colour or turn setting from one test would carry over into the next.
    PlayerTest() {
        RegisterCustomerWorkRigComponents();
        IO::Loaders::ResetInMemoryForTests();
    }
    ~PlayerTest() override { IO::Loaders::ResetInMemoryForTests(); }

    /// The rig with rotation, the game's player, its hands (with renderers) and its teleport.
    void MakeGamePlayer() {
        // The framework's own teleport is left out because the game's AdvancedPlayerTeleport is
        // added at the end of this method.
        rig = MakePlayerRig(Vector3(0, 1.1f, 0), {.gravity = false, .teleport = false, .climbing = false});
        // One scope covers every component added below and the assignments that connect them, down
        // to the end of the method.
        engine::ConstructionScope scope;
        rotation = rig.player->AddComponent<Voq::PlayerRotation>();
        // Seven materials cover colours 0 to 6, and each one's index equals its colour, so colour
        // 3 must show materials[3].
        for (int i = 0; i < 7; ++i)
            materials.push_back(std::make_shared<engine::Material>(nullptr, "Hand" + std::to_string(i)));
        left = rig.leftHand->GetGameObject()->AddComponent<LeftHand>();
        left->grabber = rig.leftHand;
        left->handRenderer = rig.leftHand->GetGameObject()->AddComponent<engine::MeshRenderer>();
        right = rig.rightHand->GetGameObject()->AddComponent<RightHand>();
        right->grabber = rig.rightHand;
        right->handRenderer = rig.rightHand->GetGameObject()->AddComponent<engine::MeshRenderer>();
        player = rig.player->AddComponent<Player>();
        player->handMaterials = materials;
        player->leftHand = left;
        player->rightHand = right;
        rig.player->AddComponent<AdvancedPlayerTeleport>();
    }
    // The yaw is in degrees about the vertical axis. With force false the destination's yaw is not
    // imposed on the player.
    engine::GameObject* Destination(Vector3 at, float yaw, bool force) {
        auto* o = engine::GameObject::Create("Destination");
        o->GetTransform()->SetPosition(at);
        o->GetTransform()->SetRotation(Quaternion::Euler(0, yaw, 0));
        o->AddComponent<PlayerTeleportDestination>()->ForcePlayerRotation = force;
        return o;
    }

    Voq::test::PlayerRig rig;
    // These pointers stay null until MakeGamePlayer fills them; the game objects own the
    // components, not the fixture.
    Voq::PlayerRotation* rotation = nullptr;
    std::vector<std::shared_ptr<engine::Material>> materials;
    LeftHand* left = nullptr;
    RightHand* right = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerTest, SettingsChooseTheTurnAndWhetherTheSticksMove) {
    // Both settings must be in place before MakeGamePlayer, since the player applies them once and
    // the expectations follow directly.
    IO::Loaders::settings->snapRotate = false;
    IO::Loaders::settings->extraControls = false;
    MakeGamePlayer();
    EXPECT_EQ(rotation->RotationType, Voq::RotationMechanic::Smooth);
    EXPECT_FALSE(rotation->AllowInput);
    EXPECT_FALSE(rig.smooth->AllowInput);
    // The rig comes to rest before its position is recorded, so start-up movement is not mistaken
    // for a reaction to the sticks.
    Settle();
    const Vector3 before = rig.player->GetTransform()->Position();
    // Both sticks are held at full deflection for 30 frames, enough for either walking or turning
    // to show if input were still read.
    SetStick(Voq::ControllerHand::Left, engine::Vector2(0, 1));
    SetStick(Voq::ControllerHand::Right, engine::Vector2(1, 0));
    Frames(30);
    EXPECT_NEAR(Vector3::Distance(rig.player->GetTransform()->Position(), before), 0.0f, 1e-3f);
    EXPECT_NEAR(Yaw(*rig.player->GetTransform()), 0.0f, 1e-3f) << "neither turning nor moving reacts";
}

TEST_F(PlayerTest, HandsTakeTheSkinToneColourAndFollowItsChanges) {
    // Set before the player exists, this colour must be picked up when the player starts, without
    // a settings event.
    IO::Loaders::settings->SetHandMaterialID(3);
    MakeGamePlayer();
    EXPECT_EQ(left->HandRenderer()->SharedMaterial(), materials[3]);
    EXPECT_EQ(right->HandRenderer()->SharedMaterial(), materials[3]);
    IO::Loaders::settings->SetHandMaterialID(5);
    // The test raises the event itself after changing the value; the player listens to it and
    // recolours both hands.
    IO::Loaders::OnSettingsChanged.Invoke();
    EXPECT_EQ(left->HandRenderer()->SharedMaterial(), materials[5]);
    EXPECT_EQ(right->HandRenderer()->SharedMaterial(), materials[5]);
    // Only indices 0 and 1 remain while the chosen colour is still 5, so the lookup falls outside
    // the list.
    player->handMaterials.resize(2);  // a colour without a material leaves the hands as they are
    IO::Loaders::OnSettingsChanged.Invoke();
    EXPECT_EQ(left->HandRenderer()->SharedMaterial(), materials[5]);
    EXPECT_EQ(player->Hands()[0], left);
    EXPECT_EQ(player->Hands()[1], right);
}

TEST_F(PlayerTest, TeleportPutsTheHeadAboveTheDestinationAtTheEndOfTheFrame) {
    MakeGamePlayer();
    // With the head 0.3 to the side, moving only the pivot to x = 4 would leave the head near 4.3;
    // the expected 4.0 shows that the offset is taken out.
    SetHead(Vector3(0.3f, kHeadHeight, 0));  // the head stands to the side of the rig's pivot
    Settle();
    const float rigHeight = rig.player->GetTransform()->Position().y;
    engine::GameObject* spot = Destination(Vector3(4, 0, -2), 0, false);
    player->TeleportTo(spot->GetComponent<PlayerTeleportDestination>());
    // The teleport takes effect at the end of a frame, so one must pass before the head is
    // measured.
    Frames();
    const Vector3 head = rig.head->Position();
    EXPECT_NEAR(head.x, 4.0f, 2e-3f);
    EXPECT_NEAR(head.z, -2.0f, 2e-3f);
    EXPECT_NEAR(rig.player->GetTransform()->Position().y, rigHeight, 2e-3f) << "the rig keeps its height";

    // A forced facing turns the rig so the head looks the destination's way, whatever its pitch.
    SetHead(Vector3(0.3f, kHeadHeight, 0), Quaternion::Euler(35, 20, 0));
    Frames(2);
    engine::GameObject* facing = Destination(Vector3(-1, 0, 1), 120, true);
    // The head already has a yaw of 20, so on a rig that has not turned yet, reaching 120 takes a
    // rig turn of 100, not 120. The pitch of 35 must not disturb that result.
    player->TeleportTo(facing->GetComponent<PlayerTeleportDestination>());
    Frames(2);
    EXPECT_NEAR(Yaw(*rig.head), 120.0f, 0.5f);
}

TEST_F(PlayerTest, RecenteringGoesToTheStartDestination) {
    MakeGamePlayer();
    // RecenterScene takes no argument, so the start destination has to be reachable through this
    // component.
    auto* places = engine::GameObject::Create("Places")->AddComponent<PlayerTeleportation>();
    places->playerTeleportAtBeginning =
            Destination(Vector3(2, 0, 3), 0, false)->GetComponent<PlayerTeleportDestination>();
    auto* ui = engine::GameObject::Create("RecenterUI");
    player->recenterUI = ui;
    Settle();
    player->RecenterScene();
    // Hiding the UI and writing the log happen within the call itself, while the move is checked
    // only after the next frame.
    EXPECT_FALSE(ui->ActiveSelf());
    EXPECT_TRUE(Logs().Contains("RECENTERING SCENE"));
    Frames();
    EXPECT_NEAR(rig.head->Position().x, 2.0f, 2e-3f);
    EXPECT_NEAR(rig.head->Position().z, 3.0f, 2e-3f);
}

}  // namespace
}  // namespace Game::test
