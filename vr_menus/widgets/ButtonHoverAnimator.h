#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Game {

/// Drives the "Highlighted" bool of this object's animator from authored hover events.
class ButtonHoverAnimator : public engine::MonoBehaviour {
public:
    static constexpr const char* HighlightedParameter = "Highlighted";

    void Play();
    void Stop();

private:
    void SetHighlighted(bool on);
    engine::Ref<engine::Animator> _animator;
};

}  // namespace Game
