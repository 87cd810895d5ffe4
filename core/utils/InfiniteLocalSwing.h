#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"

namespace Game::Utils {

/// Swings its object's local rotation back and forth between two authored angles without end.
class InfiniteLocalSwing : public engine::MonoBehaviour {
public:
    InfiniteLocalSwing() = default;

    bool autoPlayOnEnable = true;          ///< Play whenever the component is enabled
    bool startFromAverageRotation = true;  ///< start half-way between the two angles
    engine::TweenSettings settings;        ///< start and end Euler angles (degrees) and timing

    /// Restarts the swing (half-way through when startFromAverageRotation).
    void Play();
    /// Stops the swing; with resetRot, snaps back to the start angles.
    void Stop(bool resetRot);

    ENGINE_FIELDS(InfiniteLocalSwing, autoPlayOnEnable, startFromAverageRotation, settings)

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Tween _swingAction;
};

}  // namespace Game::Utils
