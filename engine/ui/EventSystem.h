#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

template <class T>
struct RecordFields;

class BaseInputModule;

/// Runs the UI's input: each frame the first enabled input module on its object turns device input into pointer
/// events. Keeps the selected object. The first enabled event system is the current one.
class EventSystem : public MonoBehaviour {
public:
    EventSystem() = default;
    /// The current event system, or nullptr.
    static EventSystem* Current();

    /// Pixels a pointer must move before a drag starts.
    int PixelDragThreshold() const { return _dragThreshold; }
    /// Sets the drag threshold.
    void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }
    /// Whether modules send navigation events (submit, cancel).
    bool SendNavigationEvents() const { return _sendNavigation; }
    /// Sets navigation events.
    void SetSendNavigationEvents(bool value) { _sendNavigation = value; }

    /// The selected object, or nullptr.
    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    /// Selects object (nullptr clears), sending deselect then select; ignored while a selection change is running.
    void SetSelectedGameObject(GameObject* object);
    /// Every hit under the pointer, front-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    /// True when the pointer (-1 the mouse, else a finger id) is over a UI or world object with a raycaster.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// The module in use, or nullptr.
    BaseInputModule* CurrentInputModule() const;
    /// Runs the module now (the frame does this; tests may call it directly).
    void Process();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    Ref<GameObject> _selected;
    int _dragThreshold = 10;
    bool _sendNavigation = true;
    bool _selecting = false;
};

/// Order of two hits: true when a is in front of b.
bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

}  // namespace engine
