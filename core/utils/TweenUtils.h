#pragma once

#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Transform;
}

namespace Game::Utils {

/// Jump tweens: hops along y while x and z glide straight to the end.
class TweenUtils {
public:
    /// numJumps hops of the world position to endValue over duration seconds, each rising height
    /// above the higher of its two ends; numJumps 0 only glides x and z.
    static engine::Sequence Jump(engine::Transform* target, engine::Vector3 endValue, float duration, float height,
                                 int numJumps);
    /// Jump on the local position.
    static engine::Sequence LocalJump(engine::Transform* target, engine::Vector3 endValue, float duration, float height,
                                      int numJumps);

private:
    static engine::Sequence Build(engine::Transform* target, engine::Vector3 endValue, float duration, float height,
                                  int numJumps, bool local);
};

}  // namespace Game::Utils
