/*
 * Turns the state of each pointer into UI events: enter and exit, down, up and click, and the drag
 * and drop sequence. The pointer's event data carries everything between calls. A raycast stores
 * the object under the pointer, press handling reads it and picks the press and drag targets, and
 * drag handling then works on the drag target until release clears it. Run the raycast before the
 * press step, since that step acts on whatever the last raycast stored.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/ScratchVector.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace detail {
// Behaviours have their own enabled state, so they answer for themselves; other components count
// as receiving while their object is active in the hierarchy. A component without an object
// receives nothing.
bool ReceivesEvents(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) return b->IsActiveAndEnabled();
    return component.GetGameObject() && component.GetGameObject()->ActiveInHierarchy();
}

// Returns null at a root, which is what ends the walks up the hierarchy. The object passed in must
// not be null.
GameObject* ParentObject(GameObject* object) {
    Transform* p = object->GetTransform()->Parent();
    return p ? p->GetGameObject() : nullptr;
}
}  // namespace detail

// Looked up on each call and may be null, so the callers here test it.
EventSystem* BaseInputModule::GetEventSystem() const { return GetComponent<EventSystem>(); }

// An unknown pointer id simply reads as not over anything; no entry is created for it.
bool BaseInputModule::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.pointerEnter.Get() != nullptr;
}

// Finds the pointer's data or makes it, reusing a node from a removed pointer when there is one.
// The created flag is set for reused nodes too, since their old state is wiped.
PointerEventData& BaseInputModule::GetPointerData(int pointerId, bool& created) {
    auto it = _pointers.find(pointerId);
    created = it == _pointers.end();
    if (!created) return it->second;
    if (_sparePointers.empty()) {
        it = _pointers.try_emplace(pointerId).first;
    } else {
        auto node = std::move(_sparePointers.back());
        _sparePointers.pop_back();
        node.key() = pointerId;
        // The hovered list is taken out before the reset and put back empty, so its allocated
        // capacity survives.
        auto hovered = std::move(node.mapped().hovered);
        hovered.clear();
        node.mapped() = PointerEventData{};
        node.mapped().hovered = std::move(hovered);
        // Cannot collide, because the lookup above found no entry with this id.
        it = _pointers.insert(std::move(node)).position;
    }
    it->second.pointerId = pointerId;
    return it->second;
}

// Sends no events itself. Up to 16 nodes are kept for reuse and further ones are freed; an unknown
// id does nothing.
void BaseInputModule::RemovePointerData(int pointerId) {
    auto node = _pointers.extract(pointerId);
    if (!node.empty() && _sparePointers.size() < 16) _sparePointers.push_back(std::move(node));
}

void BaseInputModule::RaycastPointer(PointerEventData& eventData) const {
    ScratchVector<RaycastResult> hits;
    if (EventSystem* es = GetEventSystem()) es->RaycastAll(eventData, *hits);
    // Storing an empty result on a miss matters: otherwise the press step would act on the object
    // hit earlier.
    eventData.pointerCurrentRaycast = hits->empty() ? RaycastResult{} : hits->front();
}

// Moves the pointer from one object to another by comparing their ancestor chains. Going from
// A/B/C to A/D sends exit to C, then B, stops at the shared A, and sends enter to D only. A null
// target exits the whole old chain.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* newEnter) {
    GameObject* oldEnter = eventData.pointerEnter.Get();
    if (newEnter == oldEnter && newEnter) return;
    auto chain = [](GameObject* o) {
        std::vector<GameObject*> out;
        for (; o; o = detail::ParentObject(o)) out.push_back(o);
        return out;
    };
    const std::vector<GameObject*> newChain = chain(newEnter);
    // Leave the old objects that are not also ancestors of the new one, innermost first.
    for (GameObject* o : chain(oldEnter)) {
        // Once one ancestor is shared, all those above it are shared too, so the walk can stop.
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) break;
        ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(eventData); });
        // Also drops entries whose object no longer resolves.
        std::erase_if(eventData.hovered, [o](const Ref<GameObject>& h) { return h.Get() == o || !h; });
    }
    eventData.pointerEnter = newEnter;
    std::vector<GameObject*> entering;
    for (GameObject* o : newChain) {
        const bool already = std::any_of(eventData.hovered.begin(), eventData.hovered.end(),
                                         [o](const Ref<GameObject>& h) { return h.Get() == o; });
        // An object still in the hovered list has had its enter event, and so have its ancestors.
        if (already) break;
        entering.push_back(o);
    }
    // Outermost first, as the pointer crosses into parents before children.
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        ExecuteEvents::Execute<IPointerEnterHandler>(*it,
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(eventData); });
        // Inserting at the front while going from outermost to innermost leaves the list innermost
        // first.
        eventData.hovered.insert(eventData.hovered.begin(), Ref<GameObject>(*it));
    }
}

// Handles one press, one release, or both in the same call, in which case the press is fully
// processed first.
void BaseInputModule::ProcessPress(PointerEventData& eventData, bool pressed, bool released) {
    GameObject* current = eventData.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        eventData.eligibleForClick = true;
        eventData.delta = Vector2::Zero();
        eventData.dragging = false;
        eventData.useDragThreshold = true;
        eventData.pressPosition = eventData.position;
        eventData.pointerPressRaycast = eventData.pointerCurrentRaycast;
        eventData.Reset();
        if (EventSystem* es = GetEventSystem()) {
            // Pressing elsewhere than the selection deselects it.
            GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
            // The comparison uses the nearest select handler, so pressing a child of the selected
            // object keeps the selection. With no such handler the result is null and any
            // selection is cleared.
            if (selectHandler != es->CurrentSelectedGameObject()) es->SetSelectedGameObject(nullptr);
        }
        // A pointer that presses without having moved there first, such as a touch, still gets its
        // enter events before the down event.
        if (eventData.pointerEnter.Get() != current) HandlePointerExitAndEnter(eventData, current);
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
                current, [&](IPointerDownHandler& h) { h.OnPointerDown(eventData); });
        // An object that handles clicks but not presses still becomes the pressed one, so that the
        // release can match it.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        const float now = Time::UnscaledTime();
        if (newPressed && newPressed == eventData.pointerPress.Get() && now - eventData.clickTime < kMultiClickTime)
            ++eventData.clickCount;
        else
            eventData.clickCount = 1;
        eventData.clickTime = now;
        eventData.pointerPress = newPressed;
        eventData.rawPointerPress = current;
        // Looked up separately from the press, so a button inside a draggable panel can be pressed
        // while the panel is the drag target. No drag starts yet; the handler called next may
        // clear the threshold flag to let the first movement start it.
        eventData.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        if (GameObject* drag = eventData.pointerDrag.Get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                    drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(eventData); });
    }
    if (released) {
        // The up event goes to the pressed object, wherever the pointer is now.
        if (GameObject* press = eventData.pointerPress.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(eventData); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // Read again because the up handler receives the event data and may have changed it.
        GameObject* press = eventData.pointerPress.Get();
        // A click needs the same click handler under the pointer at release as was pressed.
        // Releasing over a label inside the button still finds the button; releasing elsewhere
        // does not, and an active drag then becomes a drop.
        if (press && press == clickHandler && eventData.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                         [&](IPointerClickHandler& h) { h.OnPointerClick(eventData); });
        } else if (eventData.pointerDrag.Get() && eventData.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(eventData); });
        }
        eventData.eligibleForClick = false;
        eventData.pointerPress = nullptr;
        eventData.rawPointerPress = nullptr;
        // Runs after the drop, so a drop handler still sees the drag target and the dragging flag
        // set.
        if (GameObject* drag = eventData.pointerDrag.Get(); drag && eventData.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(eventData); });
        eventData.dragging = false;
        eventData.pointerDrag = nullptr;
    }
}

// Starts a drag once the pointer has moved far enough, then reports each movement. Does nothing
// without a drag target or while the pointer is still.
void BaseInputModule::ProcessDrag(PointerEventData& eventData) {
    GameObject* drag = eventData.pointerDrag.Get();
    if (!drag || !eventData.IsPointerMoving()) return;
    if (!eventData.dragging) {
        EventSystem* es = GetEventSystem();
        const float threshold = es ? static_cast<float>(es->PixelDragThreshold()) : 10.0f;
        // Compares squares to avoid a root: with a threshold of 10, an offset of (6, 8) gives 100
        // and just starts the drag. The distance is measured from the press position, so slow
        // movement adds up.
        const bool past = (eventData.position - eventData.pressPosition).SqrMagnitude() >= threshold * threshold;
        if (!eventData.useDragThreshold || past) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
            // Set after the begin event, so its handler still sees the flag as false.
            eventData.dragging = true;
        }
    }
    if (!eventData.dragging) return;
    // A drag on another object than the pressed one takes the press away: no click at release.
    if (GameObject* press = eventData.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(eventData); });
        eventData.eligibleForClick = false;
        eventData.pointerPress = nullptr;
        eventData.rawPointerPress = nullptr;
    }
    // Read again because the handlers above may have cleared the drag target.
    if ((drag = eventData.pointerDrag.Get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(eventData); });
}

}  // namespace engine
