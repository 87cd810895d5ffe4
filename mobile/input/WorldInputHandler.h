#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "mobile/input/DragInputState.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

namespace Game::Mobile {

class IMobileInputHandler;
struct Finger;

/// Turns a tap on a scene object into that object's tap handler call: press and release must land on the same
/// handler; a press that began over (non-lock) UI counts only when released within maxOverUITime. Taps work only
/// during the session, outside the camera-rotation tutorial, and during the pick-tool tutorial only on its tool.
class WorldInputHandler final : public engine::MonoBehaviour {
public:
    float maxOverUITime = 0.5f;  ///< seconds

    ~WorldInputHandler() override;
    /// Ready game, Session state, no camera-rotation tutorial.
    static bool CanHandle();
    /// The tap handler on the collider under a screen point, seen from the camera; null for none.
    IMobileInputHandler* RaycastInputHandler(engine::Vector2 screenPosition) const;
    /// The handler taken at the last accepted press (null when none).
    IMobileInputHandler* ClickCandidate() const { return _clickCandidate; }

    void OnStarted() override;

    ENGINE_FIELDS(WorldInputHandler, maxOverUITime)

private:
    void HandleInputStart(const Finger& finger);
    void HandleInputEnd(const Finger& finger);

    engine::Ref<engine::Camera> _camera;
    std::unique_ptr<DragInputState> _dragInputState;
    float _clickStartTime = 0.0f;
    IMobileInputHandler* _clickCandidate = nullptr;
    engine::Ref<engine::Object> _candidateOwner;  // the candidate's component, so a destroyed one is never called
};

}  // namespace Game::Mobile
