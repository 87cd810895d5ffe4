#pragma once

#include <stdexcept>

namespace DevTools::RemoteData {

/// Stored text that cannot be read back: bad base64 or gzip, or a descriptor that is not the expected record.
class RemoteDataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace DevTools::RemoteData
