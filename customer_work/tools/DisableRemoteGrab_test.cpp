/*
 * Moves a right hand into and out of a trigger volume and checks that its remote grabber and
 * remote candidate follow.
 */
#include "customer_work/tools/DisableRemoteGrab.h"

#include <gtest/gtest.h>

#include "customer_work/rig/RigTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/grab/RemoteGrabber.h"

namespace Game {
namespace {

class DisableRemoteGrabTest : public test::RigSceneFixture {};

TEST_F(DisableRemoteGrabTest, AHandInsideTheVolumeCannotGrabFromAfarUntilItLeaves) {
    ConnectRig();
    constexpr auto R = Voq::ControllerHand::Right;
    Hand* hand = MakeGameHand<RightHand>(R, engine::Vector3(0, 1, 0));
    auto* remote = engine::GameObject::Create("Remote", hand->GetTransform());
    hand->remoteGrabber = remote->AddComponent<Voq::RemoteGrabber>();
    auto* volume = engine::GameObject::Create("NoRemoteGrab");
    volume->GetTransform()->SetPosition(engine::Vector3(1, 1, 0));
    auto* box = volume->AddComponent<engine::BoxCollider>();
    // The volume is centred at x = 1, so the hand starts outside at x = 0 and later stands at the
    // centre.
    box->SetSize(engine::Vector3(0.4f, 0.4f, 0.4f));
    box->SetIsTrigger(true);
    volume->AddComponent<DisableRemoteGrab>();
    Frames(2);
    ASSERT_TRUE(remote->ActiveSelf());

    auto* far = MakeItem("FarItem", engine::Vector3(3, 1, 0));
    // The candidate is set by hand; without it the later check for an empty candidate would pass
    // even if nothing had been cleared.
    hand->grabbablesInTrigger->ClosestRemoteGrabbable = engine::Ref<Voq::Grabbable>(far);
    SetPose(R, engine::Vector3(1, 1, 0));
    // The trigger callbacks need frames to run after the pose changes, before the results are
    // checked.
    Frames(3);
    EXPECT_FALSE(remote->ActiveSelf()) << "remote grabbing is off inside";
    EXPECT_FALSE(hand->grabbablesInTrigger->ClosestRemoteGrabbable) << "and its candidates are gone";
    SetPose(R, engine::Vector3(0, 1, 0));
    Frames(3);
    EXPECT_TRUE(remote->ActiveSelf()) << "leaving switches it on again";
}

}  // namespace
}  // namespace Game
