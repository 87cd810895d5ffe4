#pragma once

// The phone player rig built in code on top of the session harness, for the phone edition's tests and benchmarks:
// the controller, the touch input (with an overlay canvas for UI tests), the player with its camera, grabber, tool
// holder, tool controller and virtual sphere, the world tap handler, and phone tools made to order. Not for the game.
#include <string>

#include "core/customers/SittingCharacter.h"
#include "core/scoring/Hair.h"
#include "core/session/GameManager.h"
#include "core/session/SessionHarness.h"
#include "customer_work/tools/CustomerWorkToolComponents.h"
#include "customer_work/tools/GrabStateChecker.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputTestDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mobile/ads/ToolAdsLockPanel.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobileInputs.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/input/PhonePlayComponents.h"
#include "mobile/input/WorldInputHandler.h"
#include "mobile/tools/ActivePropHolder.h"
#include "mobile/tools/ActiveToolController.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "mobile/tools/MobileActiveToolProjection.h"
#include "mobile/tools/MobileGrabber.h"
#include "mobile/tools/SphereWalker.h"
#include "mobile/tools/WalkingVirtualSphere.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game::Mobile::test {

struct PhoneRig {
    MobileController* controller = nullptr;
    MobileInputs* inputs = nullptr;
    engine::Canvas* canvas = nullptr;
    MobilePlayer* player = nullptr;
    MobilePlayerCamera* camera = nullptr;
    engine::Camera* cam = nullptr;
    MobileGrabber* grabber = nullptr;
    ActiveToolHolder* holder = nullptr;
    ActivePropHolder* props = nullptr;
    ActiveToolController* tools = nullptr;
    WalkingVirtualSphere* sphere = nullptr;
    SphereWalker* walker = nullptr;
    WorldInputHandler* world = nullptr;

    /// Builds the rig in the current scene; its components start on the next frame.
    static PhoneRig Build() {
        PhoneRig r;
        engine::Canvas::SetScreenSizeOverride(engine::Vector2(1280, 720));
        engine::GameObject* ui = engine::GameObject::Create("PhoneCanvas");
        r.canvas = ui->AddComponent<engine::Canvas>();
        auto* raycaster = ui->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* inputs = engine::GameObject::Create("MobileInputs");
        r.inputs = inputs->AddComponent<MobileInputs>();
        r.inputs->graphicRaycaster = raycaster;

        engine::GameObject* player = engine::GameObject::Create("MobilePlayer");
        player->GetTransform()->SetPosition(engine::Vector3(0.0f, 1.1f, 1.6f));
        engine::GameObject* holderGo = engine::GameObject::Create("CameraHolder", player->GetTransform());
        engine::GameObject* camGo = engine::GameObject::Create("PhoneCamera", holderGo->GetTransform());
        camGo->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(5.0f, 180.0f, 0.0f));
        r.cam = camGo->AddComponent<engine::Camera>();
        r.cam->SetFieldOfView(60.0f);
        r.camera = holderGo->AddComponent<MobilePlayerCamera>();
        r.camera->cam = r.cam;
        engine::GameObject* toolHolder = engine::GameObject::Create("ToolHolder", camGo->GetTransform());
        toolHolder->GetTransform()->SetLocalPosition(engine::Vector3(0.12f, -0.12f, 0.35f));
        engine::GameObject* offset = engine::GameObject::Create("WorkOffset", toolHolder->GetTransform());
        r.holder = toolHolder->AddComponent<ActiveToolHolder>();
        r.holder->workOffsetHolder = offset->GetTransform();

        engine::GameObject* sphereGo = engine::GameObject::Create("ToolSphere");
        r.sphere = sphereGo->AddComponent<WalkingVirtualSphere>();
        engine::GameObject* point = engine::GameObject::Create("SpherePoint", sphereGo->GetTransform());
        r.walker = point->AddComponent<SphereWalker>();
        r.sphere->onSpherePoint = r.walker;

        engine::GameObject* grabberGo = engine::GameObject::Create("Grabber", player->GetTransform());
        r.tools = grabberGo->AddComponent<ActiveToolController>();
        r.tools->holder = r.holder;
        r.tools->cam = r.camera;
        r.tools->toolVirtualSphere = r.sphere;
        r.props = grabberGo->AddComponent<ActivePropHolder>();
        r.grabber = grabberGo->AddComponent<MobileGrabber>();
        r.grabber->SetActiveToolController(r.tools);
        r.grabber->propHolder = r.props;
        r.player = player->AddComponent<MobilePlayer>();
        r.player->cam = r.camera;
        r.player->grabber = r.grabber;

        engine::GameObject* controller = engine::GameObject::Create("MobileController");
        r.controller = controller->AddComponent<MobileController>();
        r.controller->player = r.player;
        r.controller->inputs = r.inputs;
        r.world = controller->AddComponent<WorldInputHandler>();
        return r;
    }

    /// An element of the overlay canvas, centred at a screen point.
    engine::Image* UiElement(const char* name, engine::Vector2 centre, engine::Vector2 size) const {
        engine::GameObject* go = engine::GameObject::Create(name, canvas->GetTransform());
        engine::RectTransform* rt = engine::EnsureRectTransform(*go);
        rt->SetAnchorMin(engine::Vector2::Zero());
        rt->SetAnchorMax(engine::Vector2::Zero());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return go->AddComponent<engine::Image>();
    }

    /// A phone tool of type T at a world position, built as the salon's tools are: a tap collider, a kinematic body,
    /// the grabbable with its scene events and grab-state keeper, a lock panel and a projection.
    template <class T>
    static T* MakeTool(const std::string& name, engine::Vector3 at) {
        engine::ConstructionScope scope;
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        engine::GameObject::Create("LockPanel", go->GetTransform())->AddComponent<ToolAdsLockPanel>();
        engine::GameObject::Create("Projection", go->GetTransform())->AddComponent<MobileActiveToolProjection>();
        go->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.12f, 0.12f, 0.12f));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        go->AddComponent<Voq::Grabbable>();
        go->AddComponent<Voq::GrabbableSceneEvents>();
        go->AddComponent<GrabStateChecker>()->disableGrabbingAtStart = false;
        return go->AddComponent<T>();
    }

    /// Screen pixel of a world point as the phone camera sees it.
    engine::Vector2 ScreenOf(engine::Vector3 point) const {
        const engine::Vector3 s = cam->WorldToScreenPoint(point);
        return engine::Vector2(s.x, s.y);
    }
};

/// The session harness booted into the session with the phone rig in the main scene.
class PhoneSession : public Game::test::SessionHarness {
public:
    /// Boots, builds the rig and brings the first customer into the chair.
    PhoneRig StartPhoneSession() {
        GameManager& manager = Boot();
        RegisterCustomerWorkToolComponents();
        RegisterPhonePlayComponents();
        PhoneRig rig = PhoneRig::Build();
        Step();
        manager.SetupNewGameSession();
        Step();
        manager.StartGameSession(0.1f);
        StepUntil(
                [&] {
                    SittingCharacter* s = manager.GetSittingCharacter();
                    return s && s->GetGameObject()->ActiveInHierarchy() && !rig.camera->IsChangingPose();
                },
                60);
        Step(3);
        return rig;
    }
    /// Touches for frame-by-frame injection (the index is the finger's).
    static void Down(int finger, engine::Vector2 at) { engine::InputTestDevice::TouchDown(finger, at); }
    static void Move(int finger, engine::Vector2 to) { engine::InputTestDevice::TouchMove(finger, to); }
    static void Up(int finger) { engine::InputTestDevice::TouchUp(finger); }
    static void Cancel(int finger) { engine::InputTestDevice::TouchCancel(finger); }
};

}  // namespace Game::Mobile::test
