/*
 * Turns the text of --tap options into taps and plays them as touches of a single finger. Parse
 * reads one tap, Add keeps the list free of overlaps, and BeforeFrame compares the coming frame's
 * number with the stored ones. The constructor does not repeat Add's check, so lists should be
 * built through Add.
 */
#include "app/salon/ScriptedTaps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/input/InputTestDevice.h"

namespace salon::app {
namespace {

// The number must fill the whole text. from_chars also reads "inf" and "nan", which the isfinite
// test refuses.
bool ParseNumber(std::string_view text, float& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) && value >= 0.0f;
}

}  // namespace

std::optional<ScriptedTap> ScriptedTaps::Parse(const std::string& text, std::string& error) {
    // Set before any check so that each early return already carries the message; success clears
    // it.
    error = "--tap needs FRAME:X,Y (a frame from 1, pixels from the top-left), such as 40:640,470; got \"" + text +
            "\"";
    const auto colon = text.find(':');
    // Searched from the colon on, so a comma in front of it does not count.
    const auto comma = text.find(',', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || comma == std::string::npos) return std::nullopt;
    ScriptedTap tap;
    const std::string_view all(text);
    const auto frame = all.substr(0, colon);
    const auto [end, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), tap.frame);
    if (frame.empty() || ec != std::errc() || end != frame.data() + frame.size() || tap.frame < 1) return std::nullopt;
    // A second comma stays in the y part, so "40:1,2,3" fails on "2,3".
    if (!ParseNumber(all.substr(colon + 1, comma - colon - 1), tap.x) || !ParseNumber(all.substr(comma + 1), tap.y))
        return std::nullopt;
    error.clear();
    return tap;
}

bool ScriptedTaps::Add(std::vector<ScriptedTap>& taps, const ScriptedTap& tap, std::string& error) {
    // A tap at 40 lifts in frame 41, so 41 is refused and 42 accepted.
    for (const ScriptedTap& other : taps)
        if (std::llabs(other.frame - tap.frame) < 2) {
            error = "--tap at frame " + std::to_string(tap.frame) + " overlaps the tap at frame " +
                    std::to_string(other.frame) + "; a tap holds its finger for one frame";
            return false;
        }
    taps.push_back(tap);
    return true;
}

ScriptedTaps::ScriptedTaps(std::vector<ScriptedTap> taps) : _taps(std::move(taps)) {}

void ScriptedTaps::BeforeFrame(std::int64_t frame, int screenHeight) const {
    for (const ScriptedTap& tap : _taps) {
        // Frames are matched exactly and nothing is remembered, so a skipped frame number would
        // lose its press or release.
        if (tap.frame + 1 == frame) engine::InputTestDevice::TouchUp(kFinger);
        if (tap.frame == frame)
            engine::InputTestDevice::TouchDown(kFinger,
                                               engine::Vector2(tap.x, static_cast<float>(screenHeight) - tap.y));
    }
}

}  // namespace salon::app
