#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game {

class DreadStemAttachment;

/// Displays dread accessories that never run out: taking a displayed copy makes a new one appear in its place.
class DreadStand : public engine::MonoBehaviour {
public:
    /// Seconds of the pop-in of a new copy.
    static constexpr float kAppearDuration = 0.75f;

    /// A copy of the template beside it (same parent and world pose), popping in; its first grab makes the next.
    static DreadStemAttachment* CreateCopy(DreadStemAttachment* attachProto);
};

}  // namespace Game
