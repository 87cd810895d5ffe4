#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}

namespace Game {

/// The label of the mixed-reality environment button: it bobs up and down and slowly turns to face the camera
/// about the vertical.
class MREnvironmentSelectButtonText final : public engine::MonoBehaviour {
public:
    static constexpr float TurnFactor = 0.01f;  ///< share of the way to the camera-facing rotation each frame

    float floatingDistance = 0.0025f;
    float floatingTime = 2.0f;  ///< seconds of one way up or down

    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(MREnvironmentSelectButtonText, floatingDistance, floatingTime)

private:
    engine::Camera* MainCamera();

    engine::Tween _floating;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace Game
