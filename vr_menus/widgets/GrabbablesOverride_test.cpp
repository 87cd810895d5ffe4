/*
 * Checks that the remote-grab hooks run inside the flight. A probe on the grabbed item records the
 * item's RemoteGrabbing state at each hook; the test starts a remote grab, resets it at once and
 * compares the recorded strings.
 */
#include "vr_menus/widgets/GrabbablesOverride.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ConstructionScope.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/GrabbableEvents.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {
namespace {

/// Notes whether the flight was under way at each remote-grab hook.
class FlightProbe : public Voq::GrabbableEvents {
public:
    std::vector<std::string> seen;
    void OnRemoteGrabStart() override { seen.push_back(grab->RemoteGrabbing() ? "start in flight" : "start"); }
    void OnRemoteGrabStop() override { seen.push_back(grab->RemoteGrabbing() ? "stop in flight" : "stop"); }
};

class GrabbablesOverrideTest : public Voq::test::GrabRigFixture {};

TEST_F(GrabbablesOverrideTest, RemoteGrabHooksBracketTheFlight) {
    ConnectRig();
    GrabbablesOverride* item;
    FlightProbe* probe;
    {
        // Groups the building of the object. The item and probe pointers are declared outside so
        // that they stay usable after the scope closes.
        engine::ConstructionScope scope;
        auto* o = engine::GameObject::Create("Tool");
        o->GetTransform()->SetPosition(engine::Vector3(0, 1, 0.8f));
        o->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.1f, 0.1f, 0.1f));
        o->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        item = o->AddComponent<GrabbablesOverride>();
        probe = o->AddComponent<FlightProbe>();
    }
    Voq::Grabber* hand = MakeHand(Voq::ControllerHand::Right, engine::Vector3(0, 1, 0));
    Frames();
    item->GrabRemoteItem(hand);
    item->ResetGrabbing();
    // If the base call came after the start loop, or before the stop loop, the matching entry
    // would lose its "in flight" ending.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"start in flight", "stop in flight"}));
    EXPECT_FALSE(item->RemoteGrabbing());
}

}  // namespace
}  // namespace Game
