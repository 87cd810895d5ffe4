/*
 * Builds the menu texts for callable methods and sorts them. The overload taking an
 * InvokableMethod collects its parameter types and passes them to the string overload, which picks
 * the setter, getter or plain layout from the name's prefix.
 */
#include "dev_tools/invoker/InvokeFormatter.h"

#include <algorithm>

namespace DevTools {
namespace {

// Searching backwards from position 0 can match only at the start of the text.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

void InvokeFormatter::SortByName(std::vector<const InvokableMethod*>& methods) {
    // Stable, so overloads with equal names keep the order they came in.
    std::stable_sort(methods.begin(), methods.end(), [](const InvokableMethod* a, const InvokableMethod* b) {
        const bool setterA = StartsWith(a->name, "set_"), setterB = StartsWith(b->name, "set_");
        if (setterA != setterB) return setterA;
        return a->name < b->name;
    });
}

std::string InvokeFormatter::GetFormattedMethodName(const InvokableMethod& method, const std::string& componentTypeName,
                                                    int componentIndex) {
    std::vector<std::string> args;
    for (const auto& parameter : method.parameters) args.push_back(parameter.typeName);
    return GetFormattedMethodName(componentTypeName, componentIndex, method.name, args);
}

std::string InvokeFormatter::GetFormattedMethodName(const std::string& componentTypeName, int componentIndex,
                                                    const std::string& methodName,
                                                    const std::vector<std::string>& args) {
    std::string arguments;
    for (const auto& arg : args) {
        if (!arguments.empty()) arguments += ", ";
        arguments += GetTypeName(arg);
    }
    // Index 0 adds nothing, while index 2 gives "Mover (2)/...".
    const std::string suffix = componentIndex == 0 ? "" : " (" + std::to_string(componentIndex) + ")";
    // A setter shows its value type before the bare name, as in "Mover (1)/float Speed".
    if (StartsWith(methodName, "set_"))
        return componentTypeName + suffix + "/" + arguments + " " + GetFormattedMethodName(methodName);
    if (StartsWith(methodName, "get_"))
        return componentTypeName + suffix + "/" + GetFormattedMethodName(methodName) + " [Get]";
    return componentTypeName + suffix + "/" + methodName + " (" + arguments + ")";
}

std::string InvokeFormatter::GetFormattedMethodName(const std::string& methodName) {
    // Both prefixes are four characters long, which the substr relies on.
    if (StartsWith(methodName, "set_") || StartsWith(methodName, "get_")) return methodName.substr(4);
    return methodName;
}

std::string InvokeFormatter::GetTypeName(const std::string& qualifiedTypeName) {
    return SupportedDataTypes::GetDataType(qualifiedTypeName).Name();
}

}  // namespace DevTools
