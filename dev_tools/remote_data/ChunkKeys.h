#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace DevTools::RemoteData {

/// Key of a chunked value's descriptor: K + "_Descriptor".
inline std::string DescriptorKey(std::string_view dataKey) { return std::string(dataKey) + "_Descriptor"; }
/// Key of chunk i (0-based) of a chunked value: K + "_Chunk" + i.
inline std::string ChunkKey(std::string_view dataKey, int index) {
    return std::string(dataKey) + "_Chunk" + std::to_string(index);
}

using DescriptorKeyGenerator = std::function<std::string(std::string_view dataKey)>;
using ChunkKeyGenerator = std::function<std::string(std::string_view dataKey, int index)>;

}  // namespace DevTools::RemoteData
