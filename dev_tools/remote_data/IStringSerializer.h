#pragma once

#include <string>
#include <string_view>

namespace DevTools::RemoteData {

/// One reversible step of the remote store's text chain.
class IStringSerializer {
public:
    virtual ~IStringSerializer() = default;
    /// Transforms a text on its way out.
    virtual std::string Serialize(std::string_view row) = 0;
    /// Undoes Serialize; RemoteDataFormatError when the text is not what Serialize makes.
    virtual std::string Deserialize(std::string_view serialized) = 0;
};

}  // namespace DevTools::RemoteData
