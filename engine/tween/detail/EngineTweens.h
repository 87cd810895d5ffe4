#pragma once

#include "engine/tween/TweenManager.h"

namespace engine::detail {

/// The running engine's tween manager, kept as an engine service and stepped in the Tweens phase.
class EngineTweens {
public:
    /// Hooks into the current engine's frame loop.
    EngineTweens();
    /// The manager.
    TweenManager& Manager() { return _manager; }

private:
    TweenManager _manager;
};

}  // namespace engine::detail
