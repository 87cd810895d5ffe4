#pragma once

#include "core/utils/Cacheable.h"
#include "core/session/BackgroundSphere.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Collider;
}

namespace Game {

/// The trigger at the picture-frame spot on the wall: when the flying brief (a collider tagged "Picture") arrives,
/// the background sphere opens.
class PictureFrameTrigger final : public engine::MonoBehaviour {
public:
    static constexpr const char* PictureTag = "Picture";

    PictureFrameTrigger();

    /// The scene's background sphere, found on first use and again once destroyed.
    BackgroundSphere* GetBackgroundSphere() { return _backgroundSphere.Value(); }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    Cacheable<BackgroundSphere> _backgroundSphere;
};

}  // namespace Game
