#include "dev_tools/remote_data/ChunksDataDescriptor.h"

#include "dev_tools/remote_data/RemoteDataFormatError.h"
#include "engine/content/JsonMapper.h"

namespace DevTools::RemoteData {

std::string ChunksDataDescriptor::ToJson() const {
    return "{\"DataChunksAmount\":" + std::to_string(DataChunksAmount) + "}";
}

ChunksDataDescriptor ChunksDataDescriptor::FromJson(std::string_view text) {
    engine::Json json;
    std::string error;
    if (!engine::TryParseJson(text, json, error))
        throw RemoteDataFormatError("The chunk descriptor is not JSON: " + error);
    if (!json.is_object()) throw RemoteDataFormatError("The chunk descriptor is not a JSON object");
    const auto it = json.find("DataChunksAmount");
    if (it == json.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 ||
        it->get<std::int64_t>() > std::numeric_limits<int>::max())
        throw RemoteDataFormatError("The chunk descriptor has no DataChunksAmount of 0 or more");
    return {static_cast<int>(it->get<std::int64_t>())};
}

}  // namespace DevTools::RemoteData
