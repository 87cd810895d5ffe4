#pragma once

#include "engine/content/EnumNames.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Where a finger is in its life.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
ENGINE_ENUM_NAMES(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

/// One finger on the screen during a frame.
struct Touch {
    int fingerId = 0;                      ///< stable while the finger stays down
    Vector2 position;                      ///< screen pixels, origin bottom-left
    Vector2 deltaPosition;                 ///< pixels moved since the previous frame
    float deltaTime = 0.0f;                ///< seconds since the previous change
    TouchPhase phase = TouchPhase::Began;  ///< state in this frame
    int tapCount = 1;                      ///< taps in quick succession
};

}  // namespace engine
