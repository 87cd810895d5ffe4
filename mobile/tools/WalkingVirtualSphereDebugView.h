#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace Game::Mobile {

class WalkingVirtualSphere;

/// Shows the virtual sphere and its point for diagnosis.
class WalkingVirtualSphereDebugView final : public engine::MonoBehaviour {
public:
    engine::Ref<WalkingVirtualSphere> virtualSphere;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::GameObject> onSpherePointView;
    bool showSphere = false;
    engine::Ref<engine::GameObject> sphereView, sphereSemiTransparentView;
    bool showGizmos = false;

    /// The view, the point and (with showSphere) the sphere together.
    void SetActive(bool active);
    /// With showSphere: flips the opaque sphere, the semi-transparent one shown exactly when it is hidden.
    void ToggleSphereViewType();
    void OnFrame() override;

    ENGINE_FIELDS(WalkingVirtualSphereDebugView, virtualSphere, lineRenderer, onSpherePointView, showSphere, sphereView,
                  sphereSemiTransparentView, showGizmos)
};

}  // namespace Game::Mobile
