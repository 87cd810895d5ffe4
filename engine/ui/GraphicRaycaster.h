#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {

template <class T>
struct RecordFields;

class Canvas;

/// Hits the graphics of its canvas: raycast targets that are active, not fully blocked by canvas groups, and under
/// the pointer; front-most (highest draw order) first.
class GraphicRaycaster : public BaseRaycaster {
public:
    GraphicRaycaster() = default;
    /// Whether world geometry in front of the canvas (physics hits nearer than the UI) hides it.
    bool BlockedByPhysics() const { return _blockedByPhysics; }
    /// Sets blocking by physics.
    void SetBlockedByPhysics(bool value) { _blockedByPhysics = value; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    bool _blockedByPhysics = false;
};

}  // namespace engine
