#pragma once

#include <limits>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Text;
}

namespace Game {

/// A "loading" label whose trailing dots cycle while the application starts; its base text becomes the
/// localised one once the LocalizeText on the same object is done.
class LoadingTextAnimation final : public engine::MonoBehaviour {
public:
    static constexpr const char* ZeroDotsText = "";
    static constexpr const char* OneDotText = " .";
    static constexpr const char* TwoDotsText = " . .";
    static constexpr const char* ThreeDotsText = " . . .";

    float showDotTime = 0.35f;  ///< seconds each dot step stays

    /// Stores amount modulo 4, shows the base text with that many dots, and schedules the next step.
    void ShowDots(int amount);
    /// " ." for 1, " . ." for 2, " . . ." for 3, "" for anything else.
    static std::string GetDotsText(int amount);
    /// Dots shown now (0..3).
    int CurrentDotAmount() const { return _currentDotAmount; }
    /// The text the dots follow.
    const std::string& BaseText() const { return _baseText; }

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(LoadingTextAnimation, showDotTime)

private:
    engine::Routine StartRoutine();
    int _currentDotAmount = 0;
    std::string _baseText = "LOADING";
    engine::Text* _labelText = nullptr;
    // Real seconds since start-up of the next step: the wall clock can be set back, this time cannot.
    float _nextUpdateDotsTime = -std::numeric_limits<float>::infinity();
};

}  // namespace Game
