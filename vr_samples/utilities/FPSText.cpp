/*
 * Blends a tenth of each new unscaled frame time into a running value and writes its inverse,
 * rounded up, to the Text beside it.
 */
#include "vr_samples/utilities/FPSText.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Voq::Samples {

void FPSText::OnStarted() { _text = GetComponent<engine::Text>(); }

void FPSText::OnFrame() {
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
    Show();
}

void FPSText::OnImmediateGui() { Show(); }

void FPSText::Show() {
    engine::Text* text = _text.Get();
    // The smoothed time is zero until a frame has been measured, and dividing by it would fail.
    if (!text || deltaTime <= 0.0f) return;
    text->SetText(std::to_string(static_cast<int>(std::ceil(1.0f / deltaTime))) + " FPS");
}

}  // namespace Voq::Samples
