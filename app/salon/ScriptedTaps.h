#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace salon::app {

/// One finger tap of a scripted run: down before frame `frame` (1 is the first frame), up before the next one.
struct ScriptedTap {
    std::int64_t frame = 1;
    float x = 0.0f;  ///< pixels from the screen's left edge
    float y = 0.0f;  ///< pixels from the screen's top edge, as read off a screenshot
};

/// Taps given on the command line (`--tap FRAME:X,Y`), played into the engine's touch input frame by frame, so a
/// headless run (and its screenshot) can get past the lobby the way a player does.
class ScriptedTaps {
public:
    /// Reads "FRAME:X,Y" (a whole frame number from 1, coordinates in pixels, 0 or more); none with error set when
    /// the text is malformed.
    static std::optional<ScriptedTap> Parse(const std::string& text, std::string& error);
    /// Adds a tap; false with error set when it would overlap another (each tap holds its finger for one frame,
    /// so taps need two frames between their starts).
    static bool Add(std::vector<ScriptedTap>& taps, const ScriptedTap& tap, std::string& error);

    explicit ScriptedTaps(std::vector<ScriptedTap> taps);
    /// Feeds the touches due before frame `frame` into the input device (screenHeight turns the top-left
    /// coordinates into the engine's bottom-left ones).
    void BeforeFrame(std::int64_t frame, int screenHeight) const;

    /// The touch's finger index.
    static constexpr int kFinger = 0;

private:
    std::vector<ScriptedTap> _taps;
};

}  // namespace salon::app
