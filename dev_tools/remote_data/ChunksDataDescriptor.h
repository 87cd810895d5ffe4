#pragma once

#include <string>
#include <string_view>

namespace DevTools::RemoteData {

/// How many chunks are stored for a key: the text {"DataChunksAmount":n}.
struct ChunksDataDescriptor {
    int DataChunksAmount = 0;

    /// {"DataChunksAmount":n}, no white space.
    std::string ToJson() const;
    /// Reads any JSON object with a non-negative integer DataChunksAmount; RemoteDataFormatError otherwise.
    static ChunksDataDescriptor FromJson(std::string_view text);
};

}  // namespace DevTools::RemoteData
