/*
 * Places items before and behind a camera and offers them to the finder by hand, checking what
 * lands in its remote map. Each item carries the collider that serves as its key.
 */
#include "customer_work/feedback/CustomGrabbablesInTrigger.h"

#include <gtest/gtest.h>

#include "customer_work/props/PropComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "testing/EngineFixture.h"
#include "vr_framework/VrFrameworkComponents.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game {
namespace {

using engine::Vector3;

class CustomGrabbablesInTriggerTest : public engine::test::EngineFixture {
protected:
    CustomGrabbablesInTriggerTest() {
        Voq::RegisterVrFrameworkComponents();
        RegisterCustomerWorkPropComponents();
        auto* cam = engine::GameObject::Create("Camera");
        cam->AddComponent<engine::Camera>();
        // The camera stands at z = 2 and is turned by 180 degrees to look towards negative z. An
        // item at z = 0 is thus 2 units in front of it, and one at z = 5 is 3 units behind.
        cam->GetTransform()->SetPosition(Vector3(0, 1, 2));
        cam->GetTransform()->SetEulerAngles(Vector3(0, 180, 0));
        finder = engine::GameObject::Create("Hand")->AddComponent<CustomGrabbablesInTrigger>();
    }
    // Each item is marked as remote, so a refusal in the test can come only from its visibility or
    // its lacking renderer.
    Voq::Grabbable* Item(const char* name, Vector3 at, bool withRenderer) {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.1f, 0.1f, 0.1f));
        if (withRenderer) o->AddComponent<engine::MeshRenderer>();
        auto* g = o->AddComponent<Voq::Grabbable>();
        g->RemoteGrabbable = true;
        return g;
    }
    CustomGrabbablesInTrigger* finder = nullptr;
};

TEST_F(CustomGrabbablesInTriggerTest, OffersOnlyVisibleRemoteCandidatesAndNamesARendererlessOneOnce) {
    Voq::Grabbable* seen = Item("Seen", Vector3(0, 1, 0), true);
    Voq::Grabbable* behind = Item("Behind", Vector3(0, 1, 5), true);
    Voq::Grabbable* bare = Item("Bare", Vector3(0, 1, 0), false);
    finder->AddValidRemoteGrabbable(behind->GetComponent<engine::Collider>(), behind);
    EXPECT_EQ(finder->ValidRemoteGrabbables.Count(), 0u);
    // Three offers stand for three frames in range: each is refused, but only the first may log,
    // hence the single warning expected below.
    for (int i = 0; i < 3; ++i) finder->AddValidRemoteGrabbable(bare->GetComponent<engine::Collider>(), bare);
    EXPECT_EQ(finder->ValidRemoteGrabbables.Count(), 0u);
    EXPECT_EQ(Logs().Count(engine::LogType::Warning), 1u);
    EXPECT_TRUE(Logs().Contains("No Object renderer on Bare"));
    finder->AddValidRemoteGrabbable(seen->GetComponent<engine::Collider>(), seen);
    finder->AddValidRemoteGrabbable(seen->GetComponent<engine::Collider>(), seen);  // a key already
    EXPECT_EQ(finder->ValidRemoteGrabbables.Count(), 1u);
    // Set by hand, as the test runs no search for the closest item; this gives the clear something
    // to reset.
    finder->ClosestRemoteGrabbable = seen;
    finder->ClearRemoteGrabbables();
    EXPECT_EQ(finder->ValidRemoteGrabbables.Count(), 0u);
    EXPECT_EQ(finder->ClosestRemoteGrabbable.Get(), nullptr);
}

}  // namespace
}  // namespace Game
