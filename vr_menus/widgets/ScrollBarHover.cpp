/*
 * Changes the image's alpha over time with one coroutine per pointer event, each with its own
 * timer and start alpha.
 */
#include "vr_menus/widgets/ScrollBarHover.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Image.h"

namespace Game {

void ScrollBarHover::OnStarted() { image = GetComponent<engine::Image>(); }

void ScrollBarHover::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
    StartCoroutine(Fade(true));
    isHovering = true;
}

void ScrollBarHover::OnPointerExit(engine::PointerEventData& /*eventData*/) {
    StartCoroutine(Fade(false));
    isHovering = false;
}

engine::Routine ScrollBarHover::Fade(bool hover) {
    float timer = 0.0f;
    // Used only by the fade-out; a fade-in starts from 0 even if the image was more visible.
    const float startAlpha = image ? image->GetColor().a : 0.0f;
    while (timer < duration) {
        timer += engine::Time::DeltaTime();
        // With a duration of 0.3, a timer of 0.15 gives t = 0.5, so a fade-in sets alpha 0.1. The
        // clamp makes a last frame that overshoots land exactly on the end value.
        const float t = duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
        if (engine::Image* img = image.Get()) {
            engine::Color c = img->GetColor();
            c.a = hover ? HoverAlpha * t : startAlpha * (1.0f - t);
            img->SetColor(c);
        }
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace Game
