#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game::Mobile {

/// The panel of environment buttons: hidden until the global manager is ready (the switcher needs the saved
/// environment), then shown.
class EnvSwitchPanel final : public engine::MonoBehaviour {
public:
    void OnStarted() override;
};

}  // namespace Game::Mobile
