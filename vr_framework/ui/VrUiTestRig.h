#pragma once

// Test scene for the headset UI: world-space canvases with widgets, and a fixture with the grab rig's simulated
// headset and controllers and a pointer mount on the right controller carrying the UI module's camera.

#include <type_traits>

#include "engine/core/ConstructionScope.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/WorldComponents.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/ui/VRUISystem.h"

namespace Voq::test {

/// A 2 m by 1 m world canvas centred at `centre`, facing -z (200 by 100 units of 1 cm).
inline engine::Canvas* MakeWorldCanvas(engine::Vector3 centre = engine::Vector3(0, 1, 2)) {
    auto* go = engine::GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    go->AddComponent<engine::GraphicRaycaster>();
    engine::EnsureRectTransform(*go)->SetSizeDelta({200, 100});
    go->GetTransform()->SetPosition(centre);
    go->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    return canvas;
}

/// A widget with an image at `centre` in canvas units from its parent rectangle's lower left corner.
template <class T = engine::Image>
T* Widget(engine::Transform* parent, const char* name, engine::Vector2 centre, engine::Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    engine::RectTransform* rt = engine::EnsureRectTransform(*go);
    rt->SetAnchorMin(engine::Vector2::Zero());
    rt->SetAnchorMax(engine::Vector2::Zero());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    if (!go->GetComponent<engine::Image>()) go->AddComponent<engine::Image>();
    if constexpr (std::is_same_v<T, engine::Image>)
        return go->GetComponent<engine::Image>();
    else
        return go->AddComponent<T>();
}

/// World point of a position on a canvas made by MakeWorldCanvas at `centre`.
inline engine::Vector3 CanvasPoint(engine::Vector2 units, engine::Vector3 centre = engine::Vector3(0, 1, 2)) {
    return centre + engine::Vector3((units.x - 100.0f) * 0.01f, (units.y - 50.0f) * 0.01f, 0.0f);
}

/// The event system with the headset UI module, pointing from `mount`.
inline VRUISystem* MakeUiModule(engine::Transform* mount) {
    engine::ConstructionScope scope;
    auto* es = engine::GameObject::Create("EventSystem");
    es->AddComponent<engine::EventSystem>();
    auto* module = es->AddComponent<VRUISystem>();
    module->RightPointerTransform = mount;
    return module;
}

class VrUiRigFixture : public GrabRigFixture {
protected:
    // Content copies (the pointer's cursor) need the content loader.
    VrUiRigFixture() { engine::RegisterWorldComponents(); }

    /// Connects the rig, mounts a pointer on the right controller at `at` (looking along +z) and makes the event
    /// system with the headset module.
    VRUISystem* MakePointer(engine::Vector3 at = engine::Vector3(0, 1, 0)) {
        ConnectRig();
        {
            engine::ConstructionScope scope;
            pointer = engine::GameObject::Create("RightPointer");
            pointer->AddComponent<FollowController>()->hand = ControllerHand::Right;
            pointer->GetTransform()->SetPosition(at);
        }
        SetPose(ControllerHand::Right, at);
        module = MakeUiModule(pointer->GetTransform());
        return module;
    }
    /// Aims the pointer from `at` along `direction`; it takes effect at the next frame.
    void Aim(engine::Vector3 at, engine::Vector3 direction = engine::Vector3(0, 0, 1)) {
        SetPose(ControllerHand::Right, at, engine::Quaternion::LookRotation(direction));
    }
    /// Aims from 2 m in front of a canvas point straight at it.
    void AimAt(engine::Vector2 units) { Aim(CanvasPoint(units) - engine::Vector3(0, 0, 2)); }
    /// Scripts the right thumbstick.
    void SetStick(float x, float y) { Controller(ControllerHand::Right).Set("Primary2DAxis", engine::Vector2(x, y)); }
    void Trigger(bool down) { SetTrigger(ControllerHand::Right, down ? 1.0f : 0.0f); }

    engine::GameObject* pointer = nullptr;
    VRUISystem* module = nullptr;
};

}  // namespace Voq::test
