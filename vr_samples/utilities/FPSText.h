#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Voq::Samples {

/// Shows the frame rate, smoothed over about ten frames, as "N FPS".
class FPSText : public engine::MonoBehaviour {
public:
    /// The smoothed frame time, seconds.
    float SmoothedDeltaTime() const { return deltaTime; }

    void OnStarted() override;
    void OnFrame() override;
    void OnImmediateGui() override;

private:
    void Show();

    engine::Ref<engine::Text> _text;
    float deltaTime = 0.0f;
};

}  // namespace Voq::Samples
