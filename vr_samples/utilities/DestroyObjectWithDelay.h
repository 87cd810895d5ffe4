/*
 * Startup hands the whole wait to the engine's delayed Destroy, so DestroySeconds is read once and
 * changing it later has no effect.
 */
#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Voq::Samples {

/// Destroys its object DestroySeconds after start.
class DestroyObjectWithDelay : public engine::MonoBehaviour {
public:
    float DestroySeconds = 0.0f;

    void OnStarted() override { engine::Object::Destroy(GetGameObject(), DestroySeconds); }

    ENGINE_FIELDS(DestroyObjectWithDelay, DestroySeconds)
};

}  // namespace Voq::Samples
