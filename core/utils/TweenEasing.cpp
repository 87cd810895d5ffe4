/*
 * Forwards to the engine's easing curves; the check of the ease id is the only logic added here.
 */
#include "core/utils/TweenEasing.h"

#include <stdexcept>
#include <string>

namespace Game::Utils {

float TweenEasing::Evaluate(float t, engine::Ease ease) {
    // Checked first, so that an id without a curve throws with its number in the message and never
    // reaches the engine's Evaluate.
    if (!engine::Easing::IsNamed(ease))
        throw std::invalid_argument("TweenEasing.Evaluate: ease id " + std::to_string(static_cast<int>(ease)) +
                                    " has no curve; use Linear (1) to InOutBounce (31).");
    return engine::Easing::Evaluate(ease, t);
}

float TweenEasing::InElastic(float t) { return engine::Easing::InElastic(t); }

float TweenEasing::OutElastic(float t) { return engine::Easing::OutElastic(t); }

float TweenEasing::OutBounce(float x) { return engine::Easing::OutBounce(x); }

}  // namespace Game::Utils
