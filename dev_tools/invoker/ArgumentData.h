#pragma once

#include <string>

namespace DevTools {

/// A type and a name: what an InvokeData is built from.
struct ArgumentInfo {
    std::string DataType;  ///< qualified type name
    std::string ArgName;
};

/// One stored argument of an authored call: its type, its parameter's name and its value as text.
struct ArgumentData {
    std::string dataType;  ///< qualified type name
    std::string argName;
    std::string serializedValue;

    ArgumentData() = default;
    /// An argument with the type's default text (an enumeration's first value, values ordered as unsigned).
    ArgumentData(std::string typeName, std::string name);
    /// An argument with all three texts.
    ArgumentData(std::string typeName, std::string name, std::string value)
        : dataType(std::move(typeName)), argName(std::move(name)), serializedValue(std::move(value)) {}
};

}  // namespace DevTools
