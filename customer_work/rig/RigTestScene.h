#pragma once

// Test scene for the game's headset hands: the grab rig with a GlobalManager whose readiness, pause and quality
// the test sets, and helpers that build the game's hands around the framework's grabbers.

#include "core/io/Loaders.h"
#include "core/shell/GlobalManager.h"
#include "customer_work/rig/Hand.h"
#include "customer_work/rig/RigComponents.h"
#include "vr_framework/grab/GrabTestRig.h"

namespace Game::test {

class RigSceneFixture : public Voq::test::GrabRigFixture {
protected:
    RigSceneFixture() {
        RegisterCustomerWorkRigComponents();
        IO::Loaders::ResetInMemoryForTests();
        manager = engine::GameObject::Create("GlobalManager")->AddComponent<GlobalManager>();
        manager->kitWaitTimeout = 1e6f;  // the kit never answers here; the test sets readiness
    }
    ~RigSceneFixture() override { IO::Loaders::ResetInMemoryForTests(); }

    /// A game hand around a framework grabber following that controller.
    template <class H>
    H* MakeGameHand(Voq::ControllerHand side, engine::Vector3 at) {
        Voq::Grabber* g = MakeHand(side, at, 0.05f);
        engine::ConstructionScope scope;
        auto* model = engine::GameObject::Create("Model", g->GetTransform());
        H* hand = g->GetGameObject()->template AddComponent<H>();
        hand->grabber = g;
        hand->grabbablesInTrigger = g->template GetComponent<Voq::GrabbablesInTrigger>();
        hand->visualisation = model->GetTransform();
        return hand;
    }

    GlobalManager* manager = nullptr;
};

}  // namespace Game::test
