/*
 * Checks when a hand's painters switch on and off, using a real session with a seated customer
 * and, separately, a scene with no session manager. The session test moves the hand around the
 * head's bounding box, then fakes holding and releasing an item by writing the grabber's field and
 * invoking its event directly. Its steps build on each other: each expectation relies on the hand
 * position and painter state left by the one before.
 */
#include "customer_work/rig/HandInteractionPaintersController.h"

#include <gtest/gtest.h>

#include "core/customers/SittingCharacter.h"
#include "core/scoring/Hair.h"
#include "core/session/SessionFixture.h"
#include "customer_work/rig/Hand.h"
#include "customer_work/rig/HandInteractionPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "testing/EngineFixture.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {
namespace {

using engine::GameObject;
using engine::Vector3;

class HandPaintersTest : public test::SessionFixture {
protected:
    // A hand with a grabber and two painters (one authored inactive), in a running session of the main scene.
    void MakeHand(Vector3 at) {
        // The object stays inactive until everything is wired, because the controller reads the
        // hand's grabber and collects the painters only once, when first enabled.
        auto* o = GameObject::Create("Hand");
        o->SetActive(false);
        o->GetTransform()->SetPosition(at);
        hand = o->AddComponent<RightHand>();
        grabber = o->AddComponent<Voq::Grabber>();
        hand->grabber = grabber;
        painters[0] = GameObject::Create("Brush", o->GetTransform())->AddComponent<HandInteractionPainter>();
        painters[1] = GameObject::Create("Eraser", o->GetTransform())->AddComponent<HandInteractionPainter>();
        // An inactive painter must be collected too; PaintersOn would fail later if the controller
        // had skipped it.
        painters[1]->GetGameObject()->SetActive(false);
        controller = o->AddComponent<HandInteractionPaintersController>();
        o->SetActive(true);
    }
    bool PaintersOn() const {
        return painters[0]->GetGameObject()->ActiveSelf() && painters[1]->GetGameObject()->ActiveSelf();
    }
    bool PaintersOff() const {
        return !painters[0]->GetGameObject()->ActiveSelf() && !painters[1]->GetGameObject()->ActiveSelf();
    }
    engine::Bounds HeadBounds() {
        const SittingCharacter* customer = GameManager::Instance()->GetSittingCharacter();
        return customer->HeadHair()->PaintColliderConvex()->GetBounds();
    }

    RightHand* hand = nullptr;
    Voq::Grabber* grabber = nullptr;
    HandInteractionPainter* painters[2] = {};
    HandInteractionPaintersController* controller = nullptr;
};

TEST_F(HandPaintersTest, PaintersWorkOnlyNearTheHeadInASessionWithAnEmptyHand) {
    GameManager& manager = Boot();
    MakeHand(Vector3(0, -50, 0));
    Step(1);
    EXPECT_TRUE(PaintersOff()) << "the first evaluation switches them off";
    manager.SetupNewGameSession();
    manager.StartGameSession(0.1f);
    // The convex paint collider supplies the bounds for the distance check, so the test waits up
    // to 300 steps for a ready customer that has one.
    ASSERT_TRUE(StepUntil([] {
        const SittingCharacter* c = GameManager::Instance()->GetSittingCharacter();
        return c && c->IsReady() && c->HeadHair() && c->HeadHair()->PaintColliderConvex();
    }, 300));
    ASSERT_EQ(manager.CurrentState(), GameManager::State::Session);
    StepSeconds(2.0f);  // the customer settles into the chair
    auto at = [&](float outside) {
        const engine::Bounds head = HeadBounds();
        // Only x leaves the box while y and z stay at its centre, so outside is exactly the
        // distance to the box; a negative value puts the hand inside.
        hand->GetTransform()->SetPosition(Vector3(head.Max().x + outside, head.center.y, head.center.z));
        // Long enough for the controller's 0.05 s timer to come round with the new position.
        Step(2);
    };
    at(0.11f);
    EXPECT_TRUE(PaintersOff());
    at(0.09f);
    EXPECT_TRUE(PaintersOn());
    at(-0.05f);  // inside the box
    EXPECT_TRUE(PaintersOn());

    // Holding an item: off at the next check; letting it go at the head: on at once.
    grabber->HeldGrabbable = GameObject::Create("Comb")->AddComponent<Voq::Grabbable>();
    Step(2);
    EXPECT_TRUE(PaintersOff());
    // HeldGrabbable is still set here, as in a real release, so only the released flag can turn
    // the painters on.
    grabber->onReleaseEvent.Invoke(grabber->HeldGrabbable.Get());
    EXPECT_TRUE(PaintersOn()) << "without waiting for the next check";
    grabber->HeldGrabbable = {};

    // The hand is empty and still at the head, so the state is the only condition that changes; no
    // step follows, which leaves the state listener as the only trigger.
    manager.EndGameSession();
    EXPECT_TRUE(PaintersOff()) << "the state change re-evaluates";
}

class HandPaintersWithoutSessionTest : public engine::test::EngineFixture {};

// OnEnabled returns before its first evaluation here, so the painter keeps its authored active
// state even though the controller is disabled.
TEST_F(HandPaintersWithoutSessionTest, WithoutASessionManagerTheControllerSwitchesItselfOff) {
    auto* o = GameObject::Create("Hand");
    auto* painter = GameObject::Create("Brush", o->GetTransform())->AddComponent<HandInteractionPainter>();
    auto* controller = o->AddComponent<HandInteractionPaintersController>();
    Step(3);
    EXPECT_FALSE(controller->Enabled());
    EXPECT_TRUE(painter->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Game
