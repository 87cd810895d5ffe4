#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/ui/BaseInputModule.h"
#include "vr_framework/input/InputEnums.h"

namespace engine {
class Camera;
class Canvas;
class InputAction;
class Transform;
}  // namespace engine

namespace Voq {

/// The UI input module of the headset: a hidden narrow camera rides on the pointing controller, the event system
/// casts the ray through the centre of its view, and a controller button acts as the mouse button. World-space
/// canvases get hover, press, click, drag, end of drag and scroll as they would from a mouse.
///
/// One module serves every canvas; Instance() finds it or adds one to the event system. The press state is read
/// once a frame: the first pressed frame is PressDown, later ones Press (the press and drag targets follow what
/// the pointer hovers now), and every frame without the press is Release.
class VRUISystem : public engine::BaseInputModule {
public:
    ControllerHand SelectedHand = ControllerHand::Right;
    engine::Ref<engine::Transform> LeftPointerTransform;
    engine::Ref<engine::Transform> RightPointerTransform;
    /// Bindings that act as the press button.
    std::vector<ControllerBinding> ControllerInput{ControllerBinding::RightTrigger};
    /// Optional press action: pressed when its value is exactly 1.
    std::shared_ptr<engine::InputAction> UIInputAction;
    bool AddPhysicsRaycaster = false;
    int PhysicsRaycasterEventMask = 0;
    bool RightThumbstickScroll = true;

    engine::Ref<engine::GameObject> PressingObject;
    engine::Ref<engine::GameObject> DraggingObject;
    engine::Ref<engine::GameObject> ReleasingObject;

    /// The shared module: the cached one, else one in the scene, else a new one on the current event system's
    /// object (an object "EventSystem" with an event system is made when there is none).
    static VRUISystem* Instance();
    /// The module when one exists; never creates one.
    static VRUISystem* ExistingInstance() { return _instance.Get(); }

    /// The single pointer's event data (null before creation); pointers read the current hit from it.
    engine::PointerEventData* EventData() { return _eventData.get(); }
    void SetEventData(std::unique_ptr<engine::PointerEventData> data) { _eventData = std::move(data); }
    /// The pointer camera "CameraCaster", or null.
    engine::Camera* CameraCaster() const { return cameraCaster.Get(); }

    // Replaceable steps, in slot order.
    virtual bool InputReady();
    virtual bool CameraCasterReady();
    virtual void PressDown();
    virtual void Press();
    virtual void Release();
    virtual void ClearAll();
    virtual void SetPressingObject(engine::GameObject* pressing);
    virtual void SetDraggingObject(engine::GameObject* dragging);
    virtual void SetReleasingObject(engine::GameObject* releasing);
    virtual void AssignCameraToAllCanvases(engine::Camera* camera);
    virtual void AddCanvas(engine::Canvas* canvas);
    virtual void AddCanvasToCamera(engine::Canvas* canvas, engine::Camera* camera);
    /// Makes sure the pointer camera exists, then mounts it on that hand's pointer transform (None, or a hand
    /// without a mounting point, leaves it where it is).
    virtual void UpdateControllerHand(ControllerHand hand);

    void OnCreated() override;
    void OnDestroyed() override;
    void Process() override;

    ENGINE_FIELDS(VRUISystem, SelectedHand, LeftPointerTransform, RightPointerTransform, ControllerInput,
                  AddPhysicsRaycaster, PhysicsRaycasterEventMask, RightThumbstickScroll)

protected:
    engine::Ref<engine::Camera> cameraCaster;
    engine::Ref<engine::GameObject> _initialPressObject;
    bool _lastInputDown = false;
    bool inputDown = false;

private:
    void EnsureCameraCaster();
    void AimPointer();
    void PressAt(bool first);
    std::unique_ptr<engine::PointerEventData> _eventData;
    inline static engine::Ref<VRUISystem> _instance;
};

}  // namespace Voq
