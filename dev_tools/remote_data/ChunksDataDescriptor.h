#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace DevTools::RemoteData {

/// How many chunks are stored for a key: the text {"DataChunksAmount":n}.
struct ChunksDataDescriptor {
    /// The most characters the chunks of one value may join to, far beyond any value the tools store, so a hostile
    /// or broken back end cannot keep a pull asking for ever (a chunk larger than the chunk size counts in full).
    static constexpr std::size_t MaxJoinedLength = 20'000'000;
    /// The most chunks a value of at most MaxJoinedLength characters has in chunks of chunkSize characters (the
    /// full ones and the last): 2,001 for the back end's 10,000.
    static int MaxDataChunksAmount(std::size_t chunkSize);

    int DataChunksAmount = 0;

    /// {"DataChunksAmount":n}, no white space.
    std::string ToJson() const;
    /// Reads any JSON object with an integer DataChunksAmount from 0 to maxChunks; RemoteDataFormatError otherwise.
    static ChunksDataDescriptor FromJson(std::string_view text, int maxChunks);
};

}  // namespace DevTools::RemoteData
