/*
 * Looks up a controller's state by name with a linear search; among duplicates the first wins.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace engine {

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    const auto it =
            std::find_if(states.begin(), states.end(), [name](const AnimatorState& s) { return s.name == name; });
    // Points into states, so changing that vector can invalidate it.
    return it == states.end() ? nullptr : &*it;
}

}  // namespace engine
