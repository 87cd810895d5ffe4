/*
 * Builds jump sequences by chaining two y tweens per hop, one up and one down, and laying the x
 * and z glides beside them from time zero. The world and local entry points differ in a single
 * flag passed to Build, which selects both the position the start height is read from and the axis
 * tween used. The returned sequence is linked to the target.
 */
#include "core/utils/TweenUtils.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game::Utils {

using engine::Ease;
using engine::TransformTween;

engine::Sequence TweenUtils::Jump(engine::Transform* target, engine::Vector3 endValue, float duration, float height,
                                  int numJumps) {
    return Build(target, endValue, duration, height, numJumps, false);
}

engine::Sequence TweenUtils::LocalJump(engine::Transform* target, engine::Vector3 endValue, float duration,
                                       float height, int numJumps) {
    return Build(target, endValue, duration, height, numJumps, true);
}

engine::Sequence TweenUtils::Build(engine::Transform* target, engine::Vector3 endValue, float duration, float height,
                                   int numJumps, bool local) {
    // A null target yields a default-constructed sequence, and no tween is created.
    if (target == nullptr) return {};
    auto moveAxis = [&](int axis, float to, float seconds) {
        return local ? TransformTween::LocalMoveAxis(target, axis, to, seconds)
                     : TransformTween::MoveAxis(target, axis, to, seconds);
    };
    // The start height is read once, at the call, so every top and landing below is a fixed
    // number.
    const float y0 = local ? target->LocalPosition().y : target->Position().y;
    engine::Sequence s = engine::Sequence::Create();
    s.SetCycles(1, engine::CycleMode::Restart).SetEase(Ease::Linear);
    // Negative counts become 0, which skips the division by jumps and leaves y untouched, so
    // endValue.y has no effect.
    const int jumps = std::max(0, numJumps);
    if (jumps > 0) {
        // From y 0 to y 3 in 3 jumps over 6 s, step is 1 and leg is 1 s; with height 2 the tops
        // are 3, 4 and 5.
        const float step = (endValue.y - y0) / static_cast<float>(jumps);
        const float leg = duration / (2.0f * static_cast<float>(jumps));
        for (int i = 0; i < jumps; ++i) {
            const float from = y0 + step * static_cast<float>(i);
            const float land = y0 + step * static_cast<float>(i + 1);
            const float top = std::max(from, land) + height;
            s.Append(moveAxis(1, top, leg).SetEase(Ease::OutQuad));
            s.Append(moveAxis(1, land, leg).SetEase(Ease::InQuad));
        }
    }
    // Inserting at 0 runs the glides alongside the hops; appending them would start them only
    // after the last landing.
    s.Insert(0.0f, moveAxis(0, endValue.x, duration).SetEase(Ease::Linear));
    s.Insert(0.0f, moveAxis(2, endValue.z, duration).SetEase(Ease::Linear));
    s.SetLink(target);
    return s;
}

}  // namespace Game::Utils
