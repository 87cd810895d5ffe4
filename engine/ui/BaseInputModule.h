#pragma once

#include <map>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem;

/// Turns a kind of input into UI events; replaceable (the standalone module for mouse and touch, a ray-pointer
/// module for headsets). Put it on the event system's object; the first enabled one runs each frame.
class BaseInputModule : public MonoBehaviour {
public:
    /// Reads input and sends events.
    virtual void Process() = 0;
    /// True when the pointer is over something a raycaster hit.
    virtual bool IsPointerOverGameObject(int pointerId) const;

protected:
    BaseInputModule() = default;
    /// The event system this module serves (the one on its object).
    EventSystem* GetEventSystem() const;
    /// The data of a pointer, created on first use; created tells whether it was new.
    PointerEventData& GetPointerData(int pointerId, bool& created);
    /// Forgets a pointer's data.
    void RemovePointerData(int pointerId);
    /// Front-most hit of eventData.position, written to eventData.pointerCurrentRaycast.
    void RaycastPointer(PointerEventData& eventData) const;
    /// Sends exit/enter as the pointer moves from eventData.pointerEnter to newEnter (through common ancestors).
    void HandlePointerExitAndEnter(PointerEventData& eventData, GameObject* newEnter);
    /// Press handling: down, potential drag. Release handling: up, click or drop, end drag.
    void ProcessPress(PointerEventData& eventData, bool pressed, bool released);
    /// Begins and continues drags.
    void ProcessDrag(PointerEventData& eventData);
    /// Clicks closer than this (seconds) count up ClickCount.
    static constexpr float kMultiClickTime = 0.3f;

    std::map<int, PointerEventData> _pointers;

private:
    // Entries of lifted pointers, kept for the next finger: a tap then allocates nothing.
    std::vector<std::map<int, PointerEventData>::node_type> _sparePointers;
};

}  // namespace engine
