/*
 * Lets code or authored data react to an object's UI events without a handler class of its own.
 * The trigger implements the handler interfaces, and each handler passes its event on to Fire with
 * the matching type. Fire looks through the entry list and invokes the listeners stored for that
 * type, so a type without an entry is simply ignored.
 */
#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
struct RecordFields;

/// The UI events an EventTrigger can forward.
enum class EventTriggerType {
    // The numbers are set by hand and leave out 8 and 11, so a value must not be taken for a
    // position in this list.
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    Select = 9,
    Deselect = 10,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

/// Forwards an object's UI events to listeners added at run time (or authored), by event type.
class EventTrigger : public MonoBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    /// One event type with its listeners.
    struct Entry {
        // A new entry stands for clicks until its type is set, which Callback does straight after
        // adding one.
        EventTriggerType eventID = EventTriggerType::PointerClick;  ///< event forwarded
        // Listeners get the base type. For pointer events the object behind it is a
        // PointerEventData, which a dynamic_cast brings back.
        SerializedEvent<BaseEventData*> callback;                   ///< its listeners
    };

    // Starts with no entries; they come from Callback, from Triggers() or from serialized data.
    EventTrigger() = default;
    /// The entry for type, created when missing.
    SerializedEvent<BaseEventData*>& Callback(EventTriggerType type);
    /// Adds a run-time listener for type; returns its token.
    SubscriptionId AddListener(EventTriggerType type, std::function<void(BaseEventData*)> listener);
    /// Every entry.
    std::vector<Entry>& Triggers() { return _triggers; }

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }
    // Selection, submit and cancel carry plain BaseEventData, so a listener for these must not
    // count on pointer fields.
    void OnSelect(BaseEventData& e) override { Fire(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Fire(EventTriggerType::Deselect, e); }
    void OnSubmit(BaseEventData& e) override { Fire(EventTriggerType::Submit, e); }
    void OnCancel(BaseEventData& e) override { Fire(EventTriggerType::Cancel, e); }

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    // Passes the address of data to the listeners, so they must not keep the pointer after they
    // return.
    void Fire(EventTriggerType type, BaseEventData& data);
    // Callback adds at most one entry per type, but Triggers() leaves the list open to change.
    // With two entries of one type, Callback returns the first while Fire runs both.
    std::vector<Entry> _triggers;
};

}  // namespace engine
