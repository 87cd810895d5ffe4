#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/io/Log.h"

namespace Voq::Samples {

/// Marks an object that exists only for scene authoring: at start it says so and destroys its object.
class DestroyIfPlayMode : public engine::MonoBehaviour {
public:
    void OnStarted() override {
        engine::Log::Info("\"" + GetGameObject()->Name() +
                          "\" is a scene-authoring object and should not exist while the game runs; destroying it");
        engine::Object::Destroy(GetGameObject());
    }
};

}  // namespace Voq::Samples
