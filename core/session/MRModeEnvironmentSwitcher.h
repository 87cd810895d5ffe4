#pragma once

#include "core/session/SceneMRController.h"
#include "core/utils/Cacheable.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// The mixed-reality side of the environment switch: inert in this edition (no passthrough mode).
class MRModeEnvironmentSwitcher final : public engine::MonoBehaviour {
public:
    /// The scene's mixed-reality controller, looked up on first use and kept (null without one).
    SceneMRController* MRController() { return _controller.Value(); }
    /// Does nothing.
    void SetMRModeActive(bool) {}

private:
    Cacheable<SceneMRController> _controller{[] { return engine::Object::FindObjectOfType<SceneMRController>(); }};
};

}  // namespace Game
