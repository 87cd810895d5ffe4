#pragma once

#include <any>
#include <string>
#include <string_view>

namespace DevTools {

/// Turns values of one data type into text and back. A serializer object reuses its buffers, so one object must
/// not be used by two threads at once.
class IDataTypeSerializer {
public:
    virtual ~IDataTypeSerializer() = default;
    /// The text of the type's default value.
    virtual std::string DefaultSerializedValue() = 0;
    /// The value's text; an empty value (or one of another type) gives the empty text.
    virtual std::string Serialize(const std::any& value) = 0;
    /// The value of a text; bad text gives the type's default.
    virtual std::any Deserialize(std::string_view text) = 0;
};

}  // namespace DevTools
