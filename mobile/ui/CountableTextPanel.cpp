/*
 * Counts an integer label from a start value to a random end: Show draws the duration and the end,
 * and a 0..1 tween writes the values in between through ShowValue.
 */
#include "mobile/ui/CountableTextPanel.h"

#include <algorithm>
#include <string>

#include "engine/math/Random.h"
#include "engine/ui/Text.h"

namespace Game::Mobile {

void CountableTextPanel::ShowValue(int value) {
    if (engine::Text* label = text.Get()) label->SetText(std::to_string(value));
}

void CountableTextPanel::Show() {
    _countAction.Kill();
    ShowValue(initValue);
    const float duration = engine::Random::Range(minCountTime, maxCountTime);
    // An empty or reversed range skips the draw and ends at minFinalValue.
    _finalValue = maxFinalValue > minFinalValue ? engine::Random::Range(minFinalValue, maxFinalValue) : minFinalValue;
    const int from = initValue, to = _finalValue;
    _countAction = engine::Tween::Value(0.0f, 1.0f, duration,
                                        [this, from, to](float p) {
                                            const float t = std::clamp(p, 0.0f, 1.0f);
                                            // The cast drops the fraction: counting from 0 to 50,
                                            // t = 0.99 gives 49.5 and shows 49.
                                            ShowValue(static_cast<int>(static_cast<float>(from) +
                                                                       t * static_cast<float>(to - from)));
                                        })
                           .SetEase(countEase)
                           .SetLink(GetGameObject());
}

}  // namespace Game::Mobile
