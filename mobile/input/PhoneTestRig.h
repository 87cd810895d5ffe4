#pragma once

// The phone player rig built in code on top of the session harness, for the phone edition's tests and benchmarks:
// the controller, the touch input (with an overlay canvas for UI tests), the player with its camera, grabber, tool
// holder, tool controller and virtual sphere, the world tap handler, and phone tools made to order. Not for the game.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/customers/SittingCharacter.h"
#include "core/scoring/Hair.h"
#include "core/scoring/SculptableHair.h"
#include "core/session/GameManager.h"
#include "core/session/SessionHarness.h"
#include "core/utils/UtilsComponents.h"
#include "customer_work/props/PropComponents.h"
#include "customer_work/rig/RigComponents.h"
#include "customer_work/tools/CustomerWorkToolComponents.h"
#include "customer_work/tools/GrabStateChecker.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputTestDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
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
#include "mobile/ui/PhoneEditComponents.h"
#include "mobile/tools/ActivePropHolder.h"
#include "mobile/tools/ActiveToolController.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "mobile/tools/MobileActiveToolProjection.h"
#include "mobile/tools/MobileGrabber.h"
#include "mobile/tools/SphereWalker.h"
#include "mobile/tools/WalkingVirtualSphere.h"
#include "vr_framework/VrFrameworkComponents.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "testing/SimulatedRig.h"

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

    /// The main scene's rig, found in the scene; an overlay canvas for UI tests is added when the scene has none.
    static PhoneRig FromScene() {
        PhoneRig r;
        r.controller = MobileController::Instance();
        if (!r.controller) throw std::runtime_error("the scene has no MobileController");
        r.inputs = r.controller->Inputs();
        r.player = r.controller->Player();
        r.camera = r.player->Cam();
        r.cam = r.camera->Camera();
        r.grabber = r.player->GetMobileGrabber();
        r.tools = r.grabber->GetActiveToolController();
        r.holder = r.player->ToolHolder();
        r.props = r.player->PropHolder();
        r.sphere = r.tools->toolVirtualSphere.Get();
        r.walker = r.sphere->OnSpherePoint();
        r.world = engine::Object::FindObjectOfType<WorldInputHandler>();
        engine::Canvas::SetScreenSizeOverride(engine::Vector2(1280, 720));
        if (!r.inputs->graphicRaycaster) {
            engine::GameObject* ui = engine::GameObject::Create("TestCanvas");
            r.canvas = ui->AddComponent<engine::Canvas>();
            r.inputs->graphicRaycaster = ui->AddComponent<engine::GraphicRaycaster>();
        } else {
            r.canvas = r.inputs->graphicRaycaster->GetComponent<engine::Canvas>();
        }
        return r;
    }

    /// A point in front of the camera, 0.9 m away, right metres to its right and a little below the middle.
    engine::Vector3 InView(float right) const {
        const engine::Transform* t = cam->GetTransform();
        return t->Position() + t->Forward() * 0.9f + t->Right() * right - t->Up() * 0.15f;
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

    /// A screen point where the camera sees the tool itself (not what lies in front of it), searched over its box.
    engine::Vector2 VisiblePoint(engine::GameObject& tool) const {
        const engine::Bounds b = tool.GetComponent<engine::Collider>()->GetBounds();
        for (float y : {0.0f, 0.35f, -0.35f, 0.7f})
            for (float x : {0.0f, 0.35f, -0.35f}) {
                const engine::Vector3 p = b.center + engine::Vector3(b.extents.x * x, b.extents.y * y, b.extents.z * x);
                const engine::Vector2 at = ScreenOf(p);
                engine::RaycastHit hit;
                if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Vector3(at.x, at.y, 0)), hit) &&
                    hit.collider && hit.collider->GetGameObject() == &tool)
                    return at;
            }
        return ScreenOf(tool.GetTransform()->Position());
    }

    /// Screen pixel of a world point as the phone camera sees it.
    engine::Vector2 ScreenOf(engine::Vector3 point) const {
        const engine::Vector3 s = cam->WorldToScreenPoint(point);
        return engine::Vector2(s.x, s.y);
    }
};

/// A finger's positions, one a frame, in pixels from the top-left of the 1280 x 720 screen, that work a held tool
/// over the part of the customer's head that faces the camera: held still in the middle past the tool's switch-on
/// (25 frames), moved up and to the left over the crown (30 frames), then `columns` columns side by side, each a
/// sweep of 408 pixels down (from above the crown to below the ears) or back up, 42 pixels apart. The tool point
/// follows the finger on its sphere round the head; the finger lifts after the last position.
inline std::vector<engine::Vector2> FacingHeadStrokes(int columns = 18) {
    std::vector<engine::Vector2> path;
    engine::Vector2 at(640, 320);
    path.assign(25, at);
    const auto move = [&](engine::Vector2 by, int frames) {
        for (int i = 0; i < frames; ++i) path.push_back(at += by);
    };
    move(engine::Vector2(-12, -6), 30);
    for (int column = 0; column < columns; ++column) {
        move(engine::Vector2(0, column % 2 == 0 ? 12.0f : -12.0f), 34);
        move(engine::Vector2(14, 0), 3);
    }
    return path;
}

/// The component folders the phone edition's scene needs beyond the core.
inline void RegisterPhonePlayTestComponents() {
    Game::Utils::RegisterUtilsComponents();
    Voq::RegisterVrFrameworkComponents();
    RegisterCustomerWorkToolComponents();
    RegisterCustomerWorkPropComponents();
    RegisterCustomerWorkRigComponents();
    RegisterPhoneEditComponents(*engine::Engine::Current());
    RegisterPhonePlayComponents();
}

/// The session harness booted into the session with the phone rig in the main scene.
class PhoneSession : public Game::test::SessionHarness, public engine::test::SimulatedTouches {
public:
    /// Taps the centre of a shown UI button; false when the scene has no such button on screen.
    bool TapButton(const char* name) {
        engine::GameObject* button = engine::GameObject::Find(name);
        if (!button || !button->ActiveInHierarchy()) return false;
        const auto* rect = button->GetComponent<engine::RectTransform>();
        if (!rect) return false;
        engine::Vector3 centre;
        for (const engine::Vector3& c : rect->GetWorldCorners()) centre += c * 0.25f;
        Tap(engine::Vector2(centre.x, centre.y));
        return true;
    }
    /// The lobby's play button calls the customer; the new-customer card's start button begins the session, whose
    /// hair is loaded once the camera has arrived. False when a step did not come.
    bool TapIntoTheSession(const PhoneRig& rig) {
        GameManager& manager = *GameManager::Instance();
        if (!TapButton("PlayButton")) return false;
        if (!StepUntil([&] { return manager.CurrentState() == GameManager::State::NewCustomer; }, 150)) return false;
        Step(30);
        if (!TapButton("StartButton")) return false;
        return StepUntil(
                [&] {
                    return manager.CurrentState() == GameManager::State::Session &&
                           manager.CurrentActiveSculptableHair() && manager.CurrentActiveSculptableHair()->IsLoaded() &&
                           !rig.camera->IsChangingPose();
                },
                300);
    }
    /// One finger down for a frame and up again.
    void Tap(engine::Vector2 at) {
        Down(0, at);
        Step();
        Up(0);
        Step();
    }
    /// Boots into the lobby with the scene's rig.
    PhoneRig StartPhoneLobby() {
        AddRegistration(RegisterPhonePlayTestComponents);
        Boot();
        PhoneRig rig = PhoneRig::FromScene();
        Step();
        return rig;
    }
    /// Boots, builds the rig and brings the first customer into the chair.
    PhoneRig StartPhoneSession() {
        AddRegistration(RegisterPhonePlayTestComponents);
        GameManager& manager = Boot();
        PhoneRig rig = PhoneRig::FromScene();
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
};

}  // namespace Game::Mobile::test
