#include "dev_tools/debug/FpsMeter.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace DevTools {

void FpsMeter::OnStarted() {
    if (!text) text = GetComponent<engine::Text>();
}

void FpsMeter::OnFrame() {
    fpsDeltaTime += (engine::Time::UnscaledDeltaTime() - fpsDeltaTime) * 0.1f;
    if (!text || fpsDeltaTime <= 0.0f) return;  // no rate to show from a zero frame time
    text->SetText(std::to_string(std::llround(1.0f / fpsDeltaTime)));
}

}  // namespace DevTools
