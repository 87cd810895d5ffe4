#pragma once

#include <memory>

#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace Game {
struct HairGameConfig;
}

namespace Game::Mobile {

/// The uniform scale of target from `from` to `to` over time with ease, linked to target's object; an empty handle
/// without a target.
engine::Tween ScaleTween(engine::Transform* target, float from, float to, float time, engine::Ease ease);
/// A reward pulse: the scale from 1 to peak and back, cycles times (back and forth).
engine::Tween PulseScale(engine::Transform* target, float peak, float time, engine::Ease ease, int cycles);
/// The game's records of the remote configuration, or null before the global manager has them.
std::shared_ptr<HairGameConfig> RemoteGameConfig();

}  // namespace Game::Mobile
