#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace DevTools::RemoteData {

/// Text helpers of the remote store.
class StringUtils {
public:
    /// floor(L / chunkSize) pieces of chunkSize characters and one last piece with the rest, which is empty when L
    /// is a multiple of chunkSize; no pieces for an empty text. std::invalid_argument for a chunk size of 0.
    static std::vector<std::string> SplitBySize(std::string_view str, std::size_t chunkSize);
};

}  // namespace DevTools::RemoteData
