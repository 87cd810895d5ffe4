#pragma once

#include <vector>

#include "dev_tools/invoker/InvokeRegistry.h"
#include "dev_tools/invoker/MethodsTypes.h"

namespace DevTools {

/// Lists the methods an authored call may target, for an authoring tool.
class InvokeMethodsProvider {
public:
    /// The type's methods that fit the flags (not generic, no accessors, static when staticOnly, void unless
    /// NonVoidReturn, every parameter supported), then, with Properties, the fitting accessors property by property.
    /// A registered base type's members follow the type's own.
    static std::vector<const InvokableMethod*> GetValidMethods(const InvokableType& type, MethodsTypes allowMethods,
                                                               bool staticOnly);
    /// The same for the type of a component or scene object (empty when its type is not registered).
    static std::vector<const InvokableMethod*> GetValidMethods(engine::Object& component, MethodsTypes allowMethods,
                                                               bool staticOnly);
    /// True for an enumeration with at least one value, a registered asset class, or exactly one of the listed types.
    static bool IsSupportedParameterType(const std::string& typeName);
};

}  // namespace DevTools
