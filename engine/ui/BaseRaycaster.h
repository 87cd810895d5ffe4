#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Camera;

/// Finds what a pointer is over; the event system asks every enabled raycaster and orders the results.
class BaseRaycaster : public MonoBehaviour {
public:
    /// Appends the hits under eventData.position.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    /// Camera the raycaster sees through (null for overlay UI).
    virtual Camera* EventCamera() const = 0;

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    BaseRaycaster() = default;
};

}  // namespace engine
