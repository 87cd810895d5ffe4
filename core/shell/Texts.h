#pragma once

#include <string>

namespace Game {

/// Text keys of the session result.
struct Texts {
    static constexpr const char* STARS_PREFIX = "game.result.stars.";
    /// "game.result.stars." followed by the score.
    static std::string GetScoreTextKey(int score) { return STARS_PREFIX + std::to_string(score); }
    /// "game.result.creative".
    static std::string GetCreativeModeTextKey() { return "game.result.creative"; }
};

}  // namespace Game
