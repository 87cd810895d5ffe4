#pragma once

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

/// Tweens of UI values; each is linked to its target and dies with it.
class UiTween {
public:
    /// Fades a canvas group's alpha to `to`.
    static Tween Fade(CanvasGroup* group, float to, float duration);
    /// Fades a graphic's colour alpha to `to`.
    static Tween Fade(Graphic* graphic, float to, float duration);
    /// Blends a graphic's colour to `to`.
    static Tween ColorTo(Graphic* graphic, Color to, float duration);
};

}  // namespace engine
