#pragma once

// Test scene for the grab framework: a simulated headset with two scripted controllers, the input bridge, hands
// that follow the controllers, and helpers to make grabbable items, snap zones and a floor.

#include <optional>
#include <vector>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/InputFeatureUsage.h"
#include "engine/xr/SimulatedXRDevice.h"
#include "testing/EngineFixture.h"
#include "testing/SimulatedRig.h"
#include "vr_framework/VrFrameworkComponents.h"
#include "vr_framework/grab/GrabAction.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/SnapZone.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq::test {

/// Moves a hand object to its controller's scripted pose before the grab code runs each frame.
class FollowController : public engine::MonoBehaviour {
public:
    static constexpr int kExecutionOrder = -500;
    ControllerHand hand = ControllerHand::Right;
    void OnFrame() override { Follow(); }
    void OnPhysicsStep() override { Follow(); }
    void Follow() {
        InputBridge* bridge = InputBridge::ExistingInstance();
        const bool tracked =
                bridge &&
                (hand == ControllerHand::Left ? bridge->GetLeftController() : bridge->GetRightController()).IsValid();
        if (tracked) {
            GetTransform()->SetPosition(bridge->GetControllerLocalPosition(hand));
            GetTransform()->SetRotation(bridge->GetControllerLocalRotation(hand));
        }
    }
};

class GrabRigFixture : public engine::test::EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    GrabRigFixture() {
        RegisterVrFrameworkComponents();
        engine::Time::SetFixedDeltaTime(kDt);
    }

    /// Connects the simulated headset and controllers and makes the bridge.
    void ConnectRig() {
        _xr.Connect();
        Bridge();
    }
    InputBridge* Bridge() { return InputBridge::Instance(); }
    /// The simulated headset (connect the rig first).
    const engine::SimulatedXRDevice& Headset() { return _xr.Headset(); }
    const engine::SimulatedXRDevice& Controller(ControllerHand hand) { return _xr.Controller(IsLeft(hand)); }

    /// Scripts a controller's pose and analog values; they take effect at the next frame.
    void SetPose(ControllerHand hand, engine::Vector3 position,
                 engine::Quaternion rotation = engine::Quaternion::Identity()) {
        _xr.SetControllerPose(IsLeft(hand), position, rotation);
    }
    void SetVelocity(ControllerHand hand, engine::Vector3 velocity) {
        _xr.SetControllerFeature(IsLeft(hand), "DeviceVelocity", velocity);
    }
    void SetGrip(ControllerHand hand, float value) { _xr.SetControllerFeature(IsLeft(hand), "Grip", value); }
    void SetTrigger(ControllerHand hand, float value) { _xr.SetControllerFeature(IsLeft(hand), "Trigger", value); }
    void SetButton(ControllerHand hand, const char* usage, bool value) {
        _xr.SetControllerFeature(IsLeft(hand), usage, value);
    }

    /// A hand: kinematic body, trigger sphere, candidate finder and grabber, following its controller.
    Grabber* MakeHand(ControllerHand side, engine::Vector3 at, float radius = 0.1f) {
        auto* o = engine::GameObject::Create(side == ControllerHand::Left ? "LeftHand" : "RightHand");
        o->GetTransform()->SetPosition(at);
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
        o->AddComponent<GrabbablesInTriggerImpl>();
        auto* follow = o->AddComponent<FollowController>();
        follow->hand = side;
        auto* grabber = o->AddComponent<Grabber>();
        grabber->HandSide = side;
        SetPose(side, at);
        return grabber;
    }

    /// A 10 cm dynamic box with a Grabbable.
    Grabbable* MakeItem(const char* name, engine::Vector3 at, GrabPhysics physics = GrabPhysics::Velocity) {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(0.1f, 0.1f, 0.1f));
        o->AddComponent<engine::Rigidbody>();
        auto* g = o->AddComponent<Grabbable>();
        g->GrabPhysics = physics;
        return g;
    }

    /// A static floor whose top is at y = 0.
    void MakeFloor() {
        auto* o = engine::GameObject::Create("Floor");
        o->GetTransform()->SetPosition(engine::Vector3(0, -0.5f, 0));
        o->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(40, 1, 40));
    }

    /// A snap zone with a trigger catchment of the given radius. A handing-out zone is grabbable itself: a hand that
    /// grabs it is handed the zone's item.
    SnapZone* MakeZone(engine::Vector3 at, float radius = 0.15f, bool handsOut = false) {
        engine::ConstructionScope scope;
        auto* o = engine::GameObject::Create("Zone");
        o->GetTransform()->SetPosition(at);
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
        o->AddComponent<GrabbablesInTriggerImpl>();
        auto* zone = o->AddComponent<SnapZone>();
        if (handsOut) {
            o->AddComponent<Grabbable>()->GrabPhysics = GrabPhysics::None;
            auto* action = o->AddComponent<GrabAction>();
            action->OnGrabEvent.AddListener([zone](Grabber* g) { zone->GrabEquipped(g); });
        }
        return zone;
    }

    void Frames(int n = 1) { Step(n, kDt); }

private:
    static bool IsLeft(ControllerHand hand) { return hand == ControllerHand::Left; }

    engine::test::SimulatedXrRig _xr;  // its devices are forgotten before the engine goes
};

}  // namespace Voq::test
