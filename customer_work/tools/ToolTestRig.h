#pragma once

// Test scene of the salon tools: the grab rig of the headset framework (simulated headset, two scripted hands)
// and a helper that makes a tool the way the salon's content does (box, body, grabbable, scene events, tool state).

#include <functional>

#include "customer_work/tools/CustomerWorkToolComponents.h"
#include "customer_work/tools/GrabStateChecker.h"
#include "engine/core/ConstructionScope.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game::test {

class ToolRigFixture : public Voq::test::GrabRigFixture {
protected:
    ToolRigFixture() { RegisterCustomerWorkToolComponents(); }

    /// A 10 cm tool at a place, kinematic and without gravity (as on a shelf); addMore adds further components
    /// in the same construction so the grabbable sees them all.
    engine::GameObject* MakeTool(const char* name, engine::Vector3 at,
                                 const std::function<void(engine::GameObject&)>& addMore = {}) {
        engine::ConstructionScope scope;
        Voq::Grabbable* grabbable = MakeItem(name, at);
        engine::GameObject* o = grabbable->GetGameObject();
        auto* body = o->GetComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        o->AddComponent<Voq::GrabbableSceneEvents>();
        auto* checker = o->AddComponent<GrabStateChecker>();
        checker->disableGrabbingAtStart = false;
        if (addMore) addMore(*o);
        return o;
    }

    /// Puts the hand on the object and squeezes until it holds something.
    void GrabWith(Voq::ControllerHand hand, engine::GameObject& tool) {
        SetPose(hand, tool.GetTransform()->Position());
        Frames(1);
        SetGrip(hand, 1.0f);
        Frames(2);
    }
    /// Opens the hand.
    void Release(Voq::ControllerHand hand) {
        SetGrip(hand, 0.0f);
        Frames(1);
    }
    /// Pulls the trigger fully or lets it go.
    void Trigger(Voq::ControllerHand hand, bool down) {
        SetTrigger(hand, down ? 1.0f : 0.0f);
        Frames(1);
    }
};

}  // namespace Game::test
