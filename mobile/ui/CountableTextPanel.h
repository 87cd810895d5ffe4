#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace Game::Mobile {

/// A label that counts from initValue up to a random final value in [minFinalValue, maxFinalValue) over a random
/// time in [minCountTime, maxCountTime] seconds (the likes and comments of the new-customer card).
class CountableTextPanel final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> text;
    int initValue = 0;
    int minFinalValue = 10;
    int maxFinalValue = 99;  ///< exclusive
    float minCountTime = 2.0f;
    float maxCountTime = 3.0f;
    engine::Ease countEase = engine::Ease::InOutQuad;

    /// Restarts the count from initValue.
    void Show();
    /// The value the running count ends at.
    int FinalValue() const { return _finalValue; }

    void OnDestroyed() override { _countAction.Kill(); }

    ENGINE_FIELDS(CountableTextPanel, text, initValue, minFinalValue, maxFinalValue, minCountTime, maxCountTime,
                  countEase)

private:
    void ShowValue(int value);
    engine::Tween _countAction;
    int _finalValue = 0;
};

}  // namespace Game::Mobile
