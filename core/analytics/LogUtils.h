#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Lumbrix::Analytics {

/// Rich-text helpers for analytics log lines.
struct LogUtils {
    /// "<color=c>text</color>".
    static std::string Colorize(std::string_view text, std::string_view color) {
        return "<color=" + std::string(color) + ">" + std::string(text) + "</color>";
    }
    /// As Colorize, with "<b>…</b>" inside the colour when bold.
    static std::string Colorize(std::string_view text, std::string_view color, bool bold) {
        return bold ? Colorize("<b>" + std::string(text) + "</b>", color) : Colorize(text, color);
    }
};

/// String helpers of the analytics library.
struct EnumerableEx {
    /// Consecutive chunks of chunkLength characters, the last one shorter. Throws std::invalid_argument
    /// "Argument can't be null" for an empty text and "$chunkLength must be > 1" for a length of 0 or less.
    static std::vector<std::string> SplitBy(std::string_view str, int chunkLength);
};

}  // namespace Lumbrix::Analytics
