#pragma once

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;
class EventSystem;

/// One thing under the pointer.
struct RaycastResult {
    Ref<GameObject> gameObject;  ///< the hit object (null: nothing)
    Ref<BaseRaycaster> module;   ///< raycaster that found it (null once destroyed)
    float distance = 0.0f;       ///< metres from the camera (0 for overlay UI)
    int sortingOrder = 0;        ///< canvas order
    int depth = 0;               ///< draw order within the canvas; higher is in front
    bool overlay = false;        ///< hit on a screen overlay canvas (always in front of the world)
    Vector2 screenPosition;      ///< pixels
    Vector3 worldPosition;       ///< point hit
    Vector3 worldNormal;         ///< surface normal there
    /// True when something was hit.
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

/// Base of every UI event's data.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    /// Marks the event handled.
    void Use() { _used = true; }
    /// True once a handler used it.
    bool Used() const { return _used; }
    /// Clears the used mark (the module does this before each dispatch).
    void Reset() { _used = false; }
    /// Object selected when the event fired.
    Ref<GameObject> selectedObject;

private:
    bool _used = false;
};

/// Which mouse button an event is for.
enum class InputButton { Left = 0, Right = 1, Middle = 2 };

/// State of one pointer (the mouse, or a finger by id).
class PointerEventData : public BaseEventData {
public:
    int pointerId = -1;  ///< -1 the left mouse button, else the finger id
    InputButton button = InputButton::Left;
    Vector2 position;                      ///< pixels
    Vector2 delta;                         ///< pixels since the last frame
    Vector2 pressPosition;                 ///< where the press began
    Vector2 scrollDelta;                   ///< wheel this frame
    Ref<GameObject> pointerEnter;          ///< object the pointer is over (with a handler or not)
    Ref<GameObject> pointerPress;          ///< object that took the press
    Ref<GameObject> rawPointerPress;       ///< object hit at the press, handler or not
    Ref<GameObject> pointerDrag;           ///< object being dragged
    RaycastResult pointerCurrentRaycast;   ///< top hit now
    RaycastResult pointerPressRaycast;     ///< top hit at the press
    std::vector<Ref<GameObject>> hovered;  ///< objects the pointer is inside, innermost first
    bool eligibleForClick = false;         ///< a release now would click
    bool dragging = false;                 ///< a drag began
    bool useDragThreshold = true;          ///< drags start only past the system's threshold
    int clickCount = 0;                    ///< clicks in quick succession
    float clickTime = 0.0f;                ///< unscaled time of the last press
    std::optional<Ray> worldRay;  ///< set by ray pointers (headset hands): raycasters cast it, not the screen point
    /// True when the pointer moved this frame.
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

}  // namespace engine
