#pragma once

#include "engine/io/SafeCall.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

/// Base of every UI event handler interface.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

/// Pointer came over the object.
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    /// Called on enter.
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
/// Pointer left the object.
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    /// Called on exit.
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
/// Pointer pressed on the object.
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    /// Called on press.
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
/// Pointer released after pressing the object.
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    /// Called on release.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
/// Press and release on the same object.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    /// Called on click.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
/// A drag may start: the object may switch off the threshold.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    /// Called at the press.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
/// A drag began.
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    /// Called once per drag.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
/// The pointer moved while dragging.
class IDragHandler : public virtual IEventSystemHandler {
public:
    /// Called each moving frame.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
/// A drag ended.
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    /// Called once per drag.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// Something dragged was released over the object.
class IDropHandler : public virtual IEventSystemHandler {
public:
    /// Called on drop.
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
/// Wheel scrolled over the object.
class IScrollHandler : public virtual IEventSystemHandler {
public:
    /// Called on scroll.
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
/// The object became selected.
class ISelectHandler : public virtual IEventSystemHandler {
public:
    /// Called on select.
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
/// The object stopped being selected.
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    /// Called on deselect.
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
/// Submit (enter) pressed while selected.
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    /// Called on submit.
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
/// Cancel (escape) pressed while selected.
class ICancelHandler : public virtual IEventSystemHandler {
public:
    /// Called on cancel.
    virtual void OnCancel(BaseEventData& eventData) = 0;
};

/// Sends UI events to the handlers of objects.
class ExecuteEvents {
public:
    /// Calls fn on every active, enabled component of target implementing H; true when at least one was called.
    /// An exception from one handler is logged against that component and the next handler is still called.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& fn);
    /// Executes on target or the first ancestor with a handler; returns the object that handled it (or nullptr).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* target, F&& fn);
    /// The first of target and its ancestors with an H handler, or nullptr.
    template <class H>
    static GameObject* GetEventHandler(GameObject* target);
    /// True when target has an active, enabled H handler.
    template <class H>
    static bool CanHandle(GameObject* target);
};

namespace detail {
/// Whether a component should receive events: active and enabled when it can be switched.
bool ReceivesEvents(Component& component);
/// The object's parent object, or nullptr.
GameObject* ParentObject(GameObject* object);
}  // namespace detail

template <class H>
bool ExecuteEvents::CanHandle(GameObject* target) {
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return false;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (c && dynamic_cast<H*>(c) && detail::ReceivesEvents(*c)) return true;
    }
    return false;
}

template <class H, class F>
bool ExecuteEvents::Execute(GameObject* target, F&& fn) {
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return false;
    // Collect first: a handler may add or remove components.
    std::vector<Ref<Component>> handlers;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (c && dynamic_cast<H*>(c) && detail::ReceivesEvents(*c)) handlers.emplace_back(c);
    }
    bool any = false;
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !detail::ReceivesEvents(*c)) continue;
        SafeCall(c, [&] { fn(*dynamic_cast<H*>(c)); });  // a failing handler is logged; the others still run
        any = true;
    }
    return any;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* target) {
    for (GameObject* o = target; o; o = detail::ParentObject(o))
        if (CanHandle<H>(o)) return o;
    return nullptr;
}

template <class H, class F>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* target, F&& fn) {
    GameObject* handler = GetEventHandler<H>(target);
    if (handler) Execute<H>(handler, fn);
    return handler;
}

}  // namespace engine
