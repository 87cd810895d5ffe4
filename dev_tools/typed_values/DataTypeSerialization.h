#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dev_tools/typed_values/DataTypeSerializers.h"
#include "dev_tools/typed_values/SupportedDataTypes.h"

namespace DevTools {

/// The serializer of each listed data type, filled on first use with one serializer per type. Main thread only.
class DataTypeSerialization {
public:
    /// The mapped serializer; an enumeration wrapper gets the enumeration entry's, an asset wrapper the asset
    /// entry's; otherwise null.
    static IDataTypeSerializer* GetDataTypeSerializer(const DataType& dataType);
    /// GetDataTypeSerializer of SupportedDataTypes::GetDataType(qualifiedName).
    static IDataTypeSerializer* GetDataTypeSerializer(std::string_view qualifiedName);
    /// The same for a C++ type.
    template <class T>
    static IDataTypeSerializer* GetDataTypeSerializer() {
        return GetDataTypeSerializer(SupportedDataTypes::GetDataType<T>());
    }
    /// Adds a serializer only when the data type has none yet.
    static bool AddSerializer(const DataType& dataType, std::unique_ptr<IDataTypeSerializer> serializer);
    /// The default text of the type's serializer: for an enumeration, the text of its first value (values ordered as
    /// unsigned integers); empty when the type has no serializer.
    static std::string GetDefaultSerializedValue(std::string_view qualifiedName);
};

}  // namespace DevTools
