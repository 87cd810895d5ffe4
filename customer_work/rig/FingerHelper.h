#pragma once

#include <vector>

#include "customer_work/rig/Finger.h"

namespace engine {
class Collider;
}

namespace Game {

/// Finds the fingers of the player's hands. It searches the whole scene: callers ask once, when they start. A
/// scene without headset hands (the phone's) has none.
class FingerHelper {
public:
    /// Every active finger of that type, in the engine's order.
    static std::vector<Finger*> FindFingers(Finger::Type type);
    /// The colliders on those fingers' own objects, in the same order; fingers without one are skipped.
    static std::vector<engine::Collider*> FindFingersColliders(Finger::Type type);
};

}  // namespace Game
