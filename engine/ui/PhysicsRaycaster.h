#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {

template <class T>
struct RecordFields;

/// Hits 3D colliders seen through the camera on its object (or the main camera), so world objects get pointer events.
class PhysicsRaycaster : public BaseRaycaster {
public:
    PhysicsRaycaster() = default;
    /// Layers hit.
    int EventMask() const { return _eventMask; }
    /// Sets the layers hit.
    void SetEventMask(int mask) { _eventMask = mask; }
    /// Longest ray, metres.
    float MaxDistance() const { return _maxDistance; }
    /// Sets the longest ray.
    void SetMaxDistance(float metres) { _maxDistance = metres; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    int _eventMask = -1;
    float _maxDistance = 1000.0f;
};

}  // namespace engine
