#include "engine/ui/StandaloneInputModule.h"

#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void StandaloneInputModule::Process() {
    if (Input::TouchCount() > 0)
        ProcessTouches();
    else
        ProcessMouse();
    EventSystem* es = GetEventSystem();
    GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    if (selected && es->SendNavigationEvents()) {
        BaseEventData data;
        data.selectedObject = selected;
        if (Input::GetKeyDown(KeyCode::Return))
            ExecuteEvents::Execute<ISubmitHandler>(selected, [&](ISubmitHandler& h) { h.OnSubmit(data); });
        if (Input::GetKeyDown(KeyCode::Escape))
            ExecuteEvents::Execute<ICancelHandler>(selected, [&](ICancelHandler& h) { h.OnCancel(data); });
    }
}

void StandaloneInputModule::ProcessMouse() {
    bool created = false;
    PointerEventData& data = GetPointerData(-1, created);
    const Vector2 mouse = Input::MousePosition();
    data.delta = _mouseSeen ? mouse - _lastMouse : Vector2::Zero();
    _lastMouse = mouse;
    _mouseSeen = true;
    data.position = mouse;
    data.button = InputButton::Left;
    data.scrollDelta = Input::MouseScrollDelta();
    RaycastPointer(data);
    ProcessPress(data, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    // While pressed the hover follows the pointer too, so buttons can show leaving.
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
    ProcessDrag(data);
    if (data.scrollDelta.SqrMagnitude() > 0.0f)
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(data); });
}

void StandaloneInputModule::ProcessTouches() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        bool created = false;
        PointerEventData& data = GetPointerData(touch.fingerId, created);
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Every finger is seen beginning (the input keeps a tap shorter than a frame Began in its first frame and
        // ends it in the next), so a quick tap presses in one frame and releases and clicks in the next.
        const bool pressed = touch.phase == TouchPhase::Began;
        data.delta = created || pressed ? Vector2::Zero() : touch.position - data.position;
        data.position = touch.position;
        data.button = InputButton::Left;
        RaycastPointer(data);
        if (pressed) data.pointerEnter = nullptr;  // a finger arrives from nowhere: enter fires at the press
        // A cancelled touch is no click: the system took it away.
        if (touch.phase == TouchPhase::Canceled) data.eligibleForClick = false;
        ProcessPress(data, pressed, released);
        if (released) {
            HandlePointerExitAndEnter(data, nullptr);
            RemovePointerData(touch.fingerId);
            continue;
        }
        ProcessDrag(data);
        HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
    }
}

}  // namespace engine
