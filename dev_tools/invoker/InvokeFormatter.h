#pragma once

#include <string>
#include <vector>

#include "dev_tools/invoker/InvokeRegistry.h"

namespace DevTools {

/// Menu names of callable methods, for an authoring tool.
class InvokeFormatter {
public:
    /// Setters first, then all others; each group in ordinal order of the name.
    static void SortByName(std::vector<const InvokableMethod*>& methods);
    /// "Type (index)/float Speed" for a setter, "Type/Speed [Get]" for a getter, "Type/Move (float, int)" otherwise.
    static std::string GetFormattedMethodName(const InvokableMethod& method, const std::string& componentTypeName,
                                              int componentIndex);
    /// The same from a method name and the qualified names of its parameter types.
    static std::string GetFormattedMethodName(const std::string& componentTypeName, int componentIndex,
                                              const std::string& methodName, const std::vector<std::string>& args);
    /// The name without a leading "set_" or "get_".
    static std::string GetFormattedMethodName(const std::string& methodName);
    /// The display name of a type's data type.
    static std::string GetTypeName(const std::string& qualifiedTypeName);
};

}  // namespace DevTools
