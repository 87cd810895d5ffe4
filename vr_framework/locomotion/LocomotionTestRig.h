#pragma once

// Test scene for the rig's locomotion: the grab rig's simulated headset and controllers, with helpers to script the
// sticks and the head, and a recorder of the rig's static movement events.

#include <cmath>
#include <string>
#include <vector>

#include "engine/events/ConcurrentEvent.h"
#include "engine/math/Vector2.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/input/TrackedDevice.h"
#include "vr_framework/locomotion/LocomotionManager.h"
#include "vr_framework/locomotion/PlayerClimbing.h"
#include "vr_framework/locomotion/PlayerGravity.h"
#include "vr_framework/locomotion/PlayerMovingPlatformSupport.h"
#include "vr_framework/locomotion/PlayerTeleport.h"
#include "vr_framework/locomotion/ScreenFader.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq::test {

/// Appends a name to a log on each raise of a static event, and unsubscribes when it goes.
class EventRecorder {
public:
    EventRecorder(engine::ConcurrentEvent<>& event, std::string name, std::vector<std::string>& log)
        : _event(event), _id(event.Subscribe([&log, name] { log.push_back(name); })) {}
    ~EventRecorder() { _event.Unsubscribe(_id); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

private:
    engine::ConcurrentEvent<>& _event;
    engine::SubscriptionId _id;
};

class LocomotionRigFixture : public GrabRigFixture {
protected:
    /// Scripts a controller's thumbstick; it takes effect at the next frame.
    void SetStick(ControllerHand hand, engine::Vector2 value) { Controller(hand).Set("Primary2DAxis", value); }
    void SetStickX(ControllerHand hand, float x) { SetStick(hand, engine::Vector2(x, 0.0f)); }

    /// Scripts the headset's pose in tracking space; it takes effect at the next frame.
    void SetHead(engine::Vector3 position, engine::Quaternion rotation = engine::Quaternion::Identity()) {
        Headset().Set("DevicePosition", position);
        Headset().Set("DeviceRotation", rotation);
    }

    /// Yaw of a transform in degrees, in (-180, 180].
    static float Yaw(const engine::Transform& t) {
        float y = std::fmod(t.EulerAngles().y, 360.0f);
        if (y > 180.0f) y -= 360.0f;
        if (y <= -180.0f) y += 360.0f;
        return y;
    }
};

/// What MakePlayerRig builds.
struct PlayerRig {
    engine::GameObject* player = nullptr;
    engine::CharacterController* body = nullptr;
    VoqPlayerController* controller = nullptr;
    SmoothLocomotion* smooth = nullptr;
    LocomotionManager* manager = nullptr;
    PlayerTeleport* teleport = nullptr;
    PlayerGravity* gravity = nullptr;
    PlayerClimbing* climbing = nullptr;
    PlayerMovingPlatformSupport* platforms = nullptr;
    engine::Transform* cameraRig = nullptr;
    engine::Transform* trackingSpace = nullptr;
    engine::Transform* head = nullptr;
    Grabber* leftHand = nullptr;
    Grabber* rightHand = nullptr;
    engine::GameObject* marker = nullptr;

    /// World height of the body's feet (the capsule's bottom).
    float Feet() const { return body->GetTransform()->Position().y + body->Center().y - body->Height() / 2.0f; }
};

/// Options of the rig.
struct PlayerRigOptions {
    bool gravity = true;
    bool teleport = true;
    bool climbing = true;
    bool platforms = true;
    bool fader = true;
};

/// The headset player's rig on the simulated headset and controllers: the body (character controller, player
/// controller, smooth locomotion, locomotion manager, teleport, gravity, climbing, platform support) on layer
/// kRigLayer, the camera rig, its tracking space with the tracked head camera and two tracked grabbing hands.
class PlayerRigFixture : public LocomotionRigFixture {
protected:
    static constexpr int kRigLayer = 8;
    static constexpr int kGround = 1 << 0;
    static constexpr float kHeadHeight = 1.6f;

    PlayerRig MakePlayerRig(engine::Vector3 at = engine::Vector3(0, 1.1f, 0), PlayerRigOptions options = {}) {
        ConnectRig();
        SetHead(engine::Vector3(0, kHeadHeight, 0));
        PlayerRig r;
        engine::ConstructionScope scope;
        r.player = engine::GameObject::Create("Player");
        r.player->SetTag("Player");
        r.player->GetTransform()->SetPosition(at);
        r.body = r.player->AddComponent<engine::CharacterController>();
        r.body->SetSkinWidth(0.001f);
        r.body->SetCenter(engine::Vector3(0, -0.25f, 0));
        r.body->SetRadius(0.1f);
        r.body->SetHeight(1.5f);
        r.controller = r.player->AddComponent<VoqPlayerController>();
        r.controller->GroundedLayers = kGround;
        r.smooth = r.player->AddComponent<SmoothLocomotion>();
        if (options.gravity) r.gravity = r.player->AddComponent<PlayerGravity>();
        if (options.climbing) r.climbing = r.player->AddComponent<PlayerClimbing>();
        if (options.platforms) {
            r.platforms = r.player->AddComponent<PlayerMovingPlatformSupport>();
            r.platforms->GroundedLayers = kGround;
        }

        r.cameraRig = Child(r.player->GetTransform(), "CameraRig");
        r.trackingSpace = Child(r.cameraRig, "TrackingSpace");
        r.head = Child(r.trackingSpace, "CenterEyeAnchor");
        r.head->GetGameObject()->SetTag("MainCamera");
        r.head->GetGameObject()->AddComponent<engine::Camera>();
        r.head->GetGameObject()->AddComponent<TrackedDevice>()->Device = TrackableDevice::HMD;
        if (options.fader) r.head->GetGameObject()->AddComponent<ScreenFader>()->FadeOnSceneLoaded = false;
        r.leftHand = MakeTrackedHand(r.trackingSpace, ControllerHand::Left);
        r.rightHand = MakeTrackedHand(r.trackingSpace, ControllerHand::Right);
        r.controller->TrackingSpace = r.trackingSpace;
        r.controller->CameraRig = r.cameraRig;
        r.controller->CenterEyeAnchor = r.head;
        if (r.climbing) {
            r.climbing->LeftControllerTransform = r.leftHand->GetTransform();
            r.climbing->RightControllerTransform = r.rightHand->GetTransform();
        }

        if (options.teleport) {
            r.teleport = r.player->AddComponent<PlayerTeleport>();
            r.teleport->TeleportBeginTransform = Child(r.leftHand->GetTransform(), "TeleportBegin");
            r.teleport->TeleportBeginTransformAlt = Child(r.rightHand->GetTransform(), "TeleportBeginAlt");
            r.teleport->TeleportLine = engine::GameObject::Create("TeleportLine")->AddComponent<engine::LineRenderer>();
            r.marker = engine::GameObject::Create("TeleportMarker");
            r.teleport->TeleportMarker = r.marker;
            // The landing point sits just above the marker, clear of the ground the marker lies on.
            engine::Transform* landing = Child(r.marker->GetTransform(), "TeleportDestination");
            landing->SetLocalPosition(engine::Vector3(0, 0.2f, 0));
            r.teleport->TeleportDestination = landing;
            r.teleport->DirectionIndicator = Child(r.marker->GetTransform(), "DirectionIndicator");
            r.teleport->CollisionLayers = kGround;
            r.teleport->ValidLayers = kGround;
        }
        r.manager = r.player->AddComponent<LocomotionManager>();
        r.manager->DefaultLocomotion = LocomotionType::SmoothLocomotion;
        SetLayerRecursively(r.player->GetTransform(), kRigLayer);
        return r;
    }

    /// Lets the rig settle on the floor.
    void Settle(int frames = 30) { Frames(frames); }

private:
    static engine::Transform* Child(engine::Transform* parent, const char* name) {
        engine::Transform* t = engine::GameObject::Create(name)->GetTransform();
        t->SetParent(parent, false);
        return t;
    }
    static void SetLayerRecursively(engine::Transform* t, int layer) {
        t->GetGameObject()->SetLayer(layer);
        for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
    }
    /// A controller in the tracking space, following its device, with a trigger sphere and a grabber.
    Grabber* MakeTrackedHand(engine::Transform* space, ControllerHand side) {
        engine::GameObject* o =
                engine::GameObject::Create(side == ControllerHand::Left ? "LeftController" : "RightController");
        o->GetTransform()->SetParent(space, false);
        o->GetTransform()->SetLocalPosition(engine::Vector3(side == ControllerHand::Left ? -0.2f : 0.2f, 1.2f, 0.2f));
        SetPose(side, o->GetTransform()->LocalPosition());
        o->AddComponent<TrackedDevice>()->Device =
                side == ControllerHand::Left ? TrackableDevice::LeftController : TrackableDevice::RightController;
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.08f);
        sphere->SetIsTrigger(true);
        o->AddComponent<GrabbablesInTriggerImpl>();
        auto* grabber = o->AddComponent<Grabber>();
        grabber->HandSide = side;
        return grabber;
    }
};

}  // namespace Voq::test
