#pragma once

#include "dev_tools/remote_data/IStringSerializer.h"

namespace DevTools::RemoteData {

/// UTF-8 text to one gzip stream to standard base64 (with padding, no line breaks), and back.
class ZipStringSerializer final : public IStringSerializer {
public:
    std::string Serialize(std::string_view row) override;
    /// RemoteDataFormatError for text that is not base64 or not a complete gzip stream.
    std::string Deserialize(std::string_view serialized) override;
};

}  // namespace DevTools::RemoteData
