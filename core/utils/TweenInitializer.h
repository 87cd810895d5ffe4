#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game::Utils {

/// Start-up switch for the tween warnings about a disabled target, an end value equal to the current
/// value and a zero duration. The engine's tweens raise none of these, so there is nothing to turn
/// off; the component stays so that scenes that carry it load unchanged.
class TweenInitializer : public engine::MonoBehaviour {
public:
    TweenInitializer() = default;

protected:
    void OnCreated() override {}
};

}  // namespace Game::Utils
