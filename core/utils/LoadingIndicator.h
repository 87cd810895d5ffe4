#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Transform;
}

/// Spinner that turns in fifth-of-a-turn steps, speed steps per second.
class LoadingIndicator : public engine::MonoBehaviour {
public:
    float speed = 5.0f;         ///< steps per second
    float currentvalue = 0.0f;  ///< steps taken so far, fractional

    ENGINE_FIELDS(LoadingIndicator, speed)

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    engine::Transform* _rectComponent = nullptr;
};
