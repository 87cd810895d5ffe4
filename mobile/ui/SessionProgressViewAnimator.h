#pragma once

#include <string_view>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Game::Mobile::LevelInfo {

/// The progress bar's animator bridge: the match rising fires "Positive", falling "Negative", ready to finish
/// "Completed", no longer ready "Idle".
class SessionProgressViewAnimator : public engine::MonoBehaviour {
public:
    static constexpr std::string_view IdleTrigger = "Idle";
    static constexpr std::string_view PositiveTrigger = "Positive";
    static constexpr std::string_view NegativeTrigger = "Negative";
    static constexpr std::string_view CompletedTrigger = "Completed";

    engine::Ref<engine::Animator> animator;

    void OnProgressUp() { SetTrigger(PositiveTrigger); }
    void OnProgressDown() { SetTrigger(NegativeTrigger); }
    void OnReadyToFinish() { SetTrigger(CompletedTrigger); }
    void OnNotReadyToFinish() { SetTrigger(IdleTrigger); }
    /// Fires any trigger of the animator (nothing without one).
    void SetTrigger(std::string_view trigger);

    ENGINE_FIELDS(SessionProgressViewAnimator, animator)
};

}  // namespace Game::Mobile::LevelInfo
