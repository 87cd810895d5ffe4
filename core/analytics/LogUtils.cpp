/*
 * Cuts a text into pieces of a fixed length, rejecting bad arguments before any piece is made.
 */
#include "core/analytics/LogUtils.h"

#include <stdexcept>

namespace Lumbrix::Analytics {

std::vector<std::string> EnumerableEx::SplitBy(std::string_view str, int chunkLength) {
    if (str.empty()) throw std::invalid_argument("Argument can't be null");
    if (chunkLength <= 0) throw std::invalid_argument("$chunkLength must be > 1");
    std::vector<std::string> chunks;
    // substr stops at the end of the text, so "abcdefg" in threes gives "abc", "def" and "g".
    for (std::size_t at = 0; at < str.size(); at += static_cast<std::size_t>(chunkLength))
        chunks.emplace_back(str.substr(at, static_cast<std::size_t>(chunkLength)));
    return chunks;
}

}  // namespace Lumbrix::Analytics
