/*
 * Cuts a text into pieces that give it back when joined in order. Sizes count bytes, so a
 * multi-byte UTF-8 character can straddle two pieces.
 */
#include "dev_tools/remote_data/StringUtils.h"

#include <stdexcept>

namespace DevTools::RemoteData {

std::vector<std::string> StringUtils::SplitBySize(std::string_view str, std::size_t chunkSize) {
    if (chunkSize == 0) throw std::invalid_argument("SplitBySize needs a chunk size above 0");
    std::vector<std::string> pieces;
    if (str.empty()) return pieces;
    const std::size_t full = str.size() / chunkSize;
    pieces.reserve(full + 1);
    for (std::size_t i = 0; i < full; ++i) pieces.emplace_back(str.substr(i * chunkSize, chunkSize));
    // For 8 bytes in chunks of 4 this starts at 8, the end of the text, where substr gives an
    // empty piece.
    pieces.emplace_back(str.substr(full * chunkSize));
    return pieces;
}

}  // namespace DevTools::RemoteData
