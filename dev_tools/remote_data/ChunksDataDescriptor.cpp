/*
 * Writes and reads the small JSON text that tells how many chunks a stored value has. A pull gets
 * its limit from MaxDataChunksAmount() and passes it to FromJson(), which refuses a larger count
 * before a chunk is requested.
 */
#include "dev_tools/remote_data/ChunksDataDescriptor.h"

#include "dev_tools/remote_data/RemoteDataFormatError.h"
#include "engine/content/JsonMapper.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace DevTools::RemoteData {

std::string ChunksDataDescriptor::ToJson() const {
    return "{\"DataChunksAmount\":" + std::to_string(DataChunksAmount) + "}";
}

int ChunksDataDescriptor::MaxDataChunksAmount(std::size_t chunkSize) {
    // A chunk size of 0 counts as 1 to avoid dividing by zero; 10,000 gives 2,000 full chunks, and
    // the next line adds the last one.
    const std::size_t full = MaxJoinedLength / std::max<std::size_t>(chunkSize, 1);
    return static_cast<int>(std::min<std::size_t>(full + 1, std::numeric_limits<int>::max()));
}

ChunksDataDescriptor ChunksDataDescriptor::FromJson(std::string_view text, int maxChunks) {
    engine::Json json;
    std::string error;
    if (!engine::TryParseJson(text, json, error))
        throw RemoteDataFormatError("The chunk descriptor is not JSON: " + error);
    if (!json.is_object()) throw RemoteDataFormatError("The chunk descriptor is not a JSON object");
    const auto it = json.find("DataChunksAmount");
    // 18446744073709551615 turns into -1 in the signed read, so this check already refuses it.
    if (it == json.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0)
        throw RemoteDataFormatError("The chunk descriptor has no DataChunksAmount of 0 or more");
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(maxChunks)
                                 : it->get<std::int64_t>() > maxChunks)
        throw RemoteDataFormatError("The chunk descriptor announces " + it->dump() + " chunks, more than the " +
                                    std::to_string(maxChunks) + " a value may have");
    ChunksDataDescriptor descriptor;
    // The limit is an int, so a count that passed the check above fits.
    descriptor.DataChunksAmount = static_cast<int>(it->get<std::int64_t>());
    return descriptor;
}

}  // namespace DevTools::RemoteData
