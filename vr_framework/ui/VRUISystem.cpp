/*
 * Feeds a controller's pointing and trigger input to the UI as pointer events. A camera that never
 * renders is mounted on the active hand and defines the ray; canvases get it as their world
 * camera. Process runs the cycle: aim, raycast, enter and exit, drag, scroll, then press or
 * release. The single event data object carries the hit and the press and drag targets from one
 * step, and one frame, to the next, and UIPointer reads its hit to draw the line and cursor.
 */
#include "vr_framework/ui/VRUISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

using engine::ExecuteEvents;
using engine::GameObject;

// Tries the cached module, then one found in the scene, and last adds one to the current event
// system's object, creating that object too if needed. It therefore does not return without having
// looked for or made a module.
VRUISystem* VRUISystem::Instance() {
    if (VRUISystem* cached = _instance.Get()) return cached;
    if (VRUISystem* found = engine::Object::FindObjectOfType<VRUISystem>()) {
        _instance = found;
        return found;
    }
    engine::EventSystem* es = engine::EventSystem::Current();
    GameObject* host = es ? es->GetGameObject() : nullptr;
    if (!host) {
        host = GameObject::Create("EventSystem");
        host->AddComponent<engine::EventSystem>();
    }
    _instance = host->AddComponent<VRUISystem>();
    return _instance.Get();
}

void VRUISystem::OnCreated() {
    // The first module to get here keeps the role; a later one does not replace it.
    if (!_instance) _instance = this;
    // The order counts: this call creates the ray camera, AimPointer needs both that camera and
    // the event data, and the canvases are handed the camera last.
    UpdateControllerHand(SelectedHand);
    _eventData = std::make_unique<engine::PointerEventData>();
    AimPointer();
    AssignCameraToAllCanvases(cameraCaster.Get());
}

void VRUISystem::OnDestroyed() {
    // Clears the shared reference only if it points here, so destroying a spare module leaves the
    // one in use registered.
    if (_instance.Get() == this) _instance.Reset();
}

void VRUISystem::EnsureCameraCaster() {
    // Makes repeated calls harmless: each change of hand comes through here, but the camera is
    // built once.
    if (cameraCaster) return;
    GameObject* o = GameObject::Create("CameraCaster");
    engine::Camera* cam = o->AddComponent<engine::Camera>();
    cam->SetFieldOfView(5.0f);
    cam->SetNearClipPlane(0.01f);
    cam->SetClearFlags(engine::CameraClearFlags::Nothing);
    // It never renders: it only defines the ray.
    cam->SetEnabled(false);
    if (AddPhysicsRaycaster) o->AddComponent<engine::PhysicsRaycaster>()->SetEventMask(PhysicsRaycasterEventMask);
    cameraCaster = cam;
}

void VRUISystem::UpdateControllerHand(ControllerHand hand) {
    EnsureCameraCaster();
    engine::Transform* mount = hand == ControllerHand::Left    ? LeftPointerTransform.Get()
                               : hand == ControllerHand::Right ? RightPointerTransform.Get()
                                                               : nullptr;
    engine::Camera* cam = cameraCaster.Get();
    // With no transform set for the hand, the camera stays on its present mount.
    if (!mount || !cam) return;
    engine::Transform* t = cam->GetTransform();
    t->SetParent(mount, false);
    // A zero local pose makes the ray start at the mount and follow its forward direction.
    t->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
}

void VRUISystem::AddCanvas(engine::Canvas* canvas) { AddCanvasToCamera(canvas, cameraCaster.Get()); }

void VRUISystem::AddCanvasToCamera(engine::Canvas* canvas, engine::Camera* camera) {
    if (canvas) canvas->SetWorldCamera(camera);
}

void VRUISystem::AssignCameraToAllCanvases(engine::Camera* camera) {
    for (engine::Canvas* canvas : engine::Object::FindObjectsOfType<engine::Canvas>(true))
        AddCanvasToCamera(canvas, camera);
}

bool VRUISystem::CameraCasterReady() {
    engine::Camera* cam = cameraCaster.Get();
    // The camera is a child of the hand's pointer, so deactivating that object also stops Process
    // and input.
    return cam && cam->GetGameObject()->ActiveInHierarchy();
}

bool VRUISystem::InputReady() {
    if (!CameraCasterReady()) return false;
    // The action counts only at exactly 1; a value of 0.9 falls through to the controller
    // bindings.
    if (UIInputAction && UIInputAction->ReadValue<float>() == 1.0f) return true;
    InputBridge* bridge = InputBridge::ExistingInstance();
    if (!bridge) return false;
    for (ControllerBinding binding : ControllerInput)
        if (bridge->GetControllerBindingValue(binding)) return true;
    return false;
}

void VRUISystem::AimPointer() {
    engine::Camera* cam = cameraCaster.Get();
    if (!_eventData || !cam) return;
    _eventData->position =
            engine::Vector2(static_cast<float>(cam->PixelWidth() / 2), static_cast<float>(cam->PixelHeight() / 2));
    // The ray of the view's centre, exact whatever the pixel size: every raycaster casts it.
    _eventData->worldRay = cam->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
}

void VRUISystem::Process() {
    if (!_eventData || !CameraCasterReady()) return;
    engine::PointerEventData& data = *_eventData;
    AimPointer();
    RaycastPointer(data);
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
    // Uses the drag target set in an earlier frame, but with this frame's hit, since the press
    // step comes later.
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<engine::IDragHandler>(drag, [&](engine::IDragHandler& h) { h.OnDrag(data); });
    if (RightThumbstickScroll) {
        const InputBridge* bridge = InputBridge::ExistingInstance();
        const engine::Vector2 scroll = bridge ? bridge->RightThumbstickAxis : engine::Vector2::Zero();
        // Compares the squared length, so the stick must be off centre by more than 0.001.
        if (scroll.SqrMagnitude() > 1e-6f) {
            data.scrollDelta = scroll;
            ExecuteEvents::ExecuteHierarchy<engine::IScrollHandler>(
                    data.pointerEnter.Get(), [&](engine::IScrollHandler& h) { h.OnScroll(data); });
        } else {
            data.scrollDelta = engine::Vector2::Zero();
        }
    }
    inputDown = InputReady();
    // The frame in which the input goes down is told from held frames by the last state, which is
    // why that is stored after this choice.
    if (inputDown && !_lastInputDown)
        PressDown();
    else if (inputDown)
        Press();
    else
        Release();
    _lastInputDown = inputDown;
}

// Shared by the first press and by held frames. Only the first records _initialPressObject; the
// rest runs again with the current hit, so press and drag targets follow the pointer while the
// input is held.
void VRUISystem::PressAt(bool first) {
    engine::PointerEventData& data = *_eventData;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerPressRaycast.gameObject.Get();
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit);
    if (first) {
        _initialPressObject.Reset();
        _initialPressObject = clickTarget;
    }
    SetPressingObject(clickTarget);
    ExecuteEvents::Execute<engine::IPointerDownHandler>(data.pointerPress.Get(),
                                                        [&](engine::IPointerDownHandler& h) { h.OnPointerDown(data); });
    SetDraggingObject(ExecuteEvents::GetEventHandler<engine::IDragHandler>(hit));
    ExecuteEvents::Execute<engine::IBeginDragHandler>(data.pointerDrag.Get(),
                                                      [&](engine::IBeginDragHandler& h) { h.OnBeginDrag(data); });
}

void VRUISystem::PressDown() { PressAt(true); }

void VRUISystem::Press() { PressAt(false); }

// Runs on every processed frame without input, not just the first. After ClearAll the press target
// is null, so idle frames send no further click.
void VRUISystem::Release() {
    engine::PointerEventData& data = *_eventData;
    SetReleasingObject(ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(data.pointerEnter.Get()));
    GameObject* press = data.pointerPress.Get();
    // A click needs the object now under the pointer to resolve to the same handler as the last
    // press. Pressing on A, sliding to B while held and letting go on B clicks B; letting go over
    // empty space clicks nothing.
    if (press && press == ReleasingObject.Get())
        ExecuteEvents::Execute<engine::IPointerClickHandler>(
                press, [&](engine::IPointerClickHandler& h) { h.OnPointerClick(data); });
    ExecuteEvents::Execute<engine::IPointerUpHandler>(data.pointerPress.Get(),
                                                      [&](engine::IPointerUpHandler& h) { h.OnPointerUp(data); });
    ExecuteEvents::Execute<engine::IEndDragHandler>(data.pointerDrag.Get(),
                                                    [&](engine::IEndDragHandler& h) { h.OnEndDrag(data); });
    // Must come last, as the up and end-drag events above still read these targets.
    ClearAll();
}

void VRUISystem::ClearAll() {
    SetPressingObject(nullptr);
    SetDraggingObject(nullptr);
}

void VRUISystem::SetPressingObject(GameObject* pressing) {
    // Keeps the event data and the PressingObject member in step; writing just one of them would
    // let the two disagree.
    if (_eventData) _eventData->pointerPress = pressing;
    PressingObject = pressing;
}

void VRUISystem::SetDraggingObject(GameObject* dragging) {
    if (_eventData) _eventData->pointerDrag = dragging;
    DraggingObject = dragging;
}

void VRUISystem::SetReleasingObject(GameObject* releasing) { ReleasingObject = releasing; }

}  // namespace Voq
