/*
 * Selects the registered methods that an authored call may use. GetValidMethods walks from the
 * type up its base chain and filters plain methods with Binds and Passes, then makes a second walk
 * for property accessors with PickAccessor. The result follows registration order and is not
 * sorted.
 */
#include "dev_tools/invoker/InvokeMethodsProvider.h"

#include <algorithm>

namespace DevTools {
namespace {

// A method needs both its scope flag and its visibility flag; one alone is not enough.
bool Binds(const InvokableMethod& method, BindingFlags flags) {
    const bool scope = HasFlag(flags, method.isStatic ? BindingFlags::Static : BindingFlags::Instance);
    const bool visibility = HasFlag(flags, method.isPublic ? BindingFlags::Public : BindingFlags::NonPublic);
    return scope && visibility;
}

// Holds the checks shared by methods and accessors; visibility is left to the caller. A method
// without parameters passes the last check, since all_of is true for an empty range.
bool Passes(const InvokableMethod& method, MethodsTypes allow, bool staticOnly, bool allowSpecialName) {
    if (method.isGeneric || (method.isSpecialName && !allowSpecialName)) return false;
    if (staticOnly && !method.isStatic) return false;
    if (method.returnType != kVoidTypeName &&
        !MethodTypeUtils::IsMethodTypeSelected(allow, MethodsTypes::NonVoidReturn))
        return false;
    return std::all_of(method.parameters.begin(), method.parameters.end(), [](const InvokableParameter& p) {
        return InvokeMethodsProvider::IsSupportedParameterType(p.typeName);
    });
}

/// The public accessor when Public is set and it passes; else, with NonPublic, the accessor whatever its visibility.
const InvokableMethod* PickAccessor(const std::shared_ptr<InvokableMethod>& accessor, MethodsTypes allow,
                                    BindingFlags flags, bool staticOnly) {
    if (!accessor) return nullptr;
    const bool scope = HasFlag(flags, accessor->isStatic ? BindingFlags::Static : BindingFlags::Instance);
    // Passes true for special names, because accessors carry that mark and would otherwise all be
    // refused.
    if (!scope || !Passes(*accessor, allow, staticOnly, true)) return nullptr;
    if (MethodTypeUtils::IsMethodTypeSelected(allow, MethodsTypes::Public) && accessor->isPublic) return accessor.get();
    if (MethodTypeUtils::IsMethodTypeSelected(allow, MethodsTypes::NonPublic)) return accessor.get();
    return nullptr;
}

}  // namespace

bool InvokeMethodsProvider::IsSupportedParameterType(const std::string& typeName) {
    // Enums and asset classes are accepted by their own checks, before the list of types is
    // searched.
    if (TypeUtils::IsEnumType(typeName) || TypeUtils::IsRegularAssetType(typeName)) return true;
    const auto& list = SupportedDataTypes::ListOfTypes();
    // Exactly one match is required, so a name that is listed twice is refused like one that is
    // missing.
    return std::count_if(list.begin(), list.end(), [&](const DataType* t) { return t->Type() == typeName; }) == 1;
}

std::vector<const InvokableMethod*> InvokeMethodsProvider::GetValidMethods(const InvokableType& type,
                                                                           MethodsTypes allowMethods, bool staticOnly) {
    const BindingFlags flags = MethodTypeUtils::GetBindingFlags(allowMethods);
    std::vector<const InvokableType*> chain;
    // Stops after 64 types so that a cycle of base names ends, the same limit as in
    // FindInvokableMethod.
    for (const InvokableType* t = &type; t && chain.size() < 64; t = InvokeRegistry::BaseOf(*t)) chain.push_back(t);

    std::vector<const InvokableMethod*> methods;
    // A base method with the same signature as a derived one is listed too, although a call by
    // name reaches the derived one.
    for (const InvokableType* t : chain)
        for (const auto& method : t->methods)
            if (Binds(*method, flags) && Passes(*method, allowMethods, staticOnly, false))
                methods.push_back(method.get());
    if (!MethodTypeUtils::IsMethodTypeSelected(allowMethods, MethodsTypes::Properties)) return methods;
    for (const InvokableType* t : chain) {
        for (const auto& property : t->properties) {
            // A getter returns a value, so it needs NonVoidReturn; when listed, it comes before
            // its setter.
            if (MethodTypeUtils::IsMethodTypeSelected(allowMethods, MethodsTypes::NonVoidReturn))
                if (const auto* getter = PickAccessor(property.getter, allowMethods, flags, staticOnly))
                    methods.push_back(getter);
            if (const auto* setter = PickAccessor(property.setter, allowMethods, flags, staticOnly))
                methods.push_back(setter);
        }
    }
    // The pointers belong to the registry entries, and registering a type again under its name
    // destroys the old ones.
    return methods;
}

std::vector<const InvokableMethod*> InvokeMethodsProvider::GetValidMethods(engine::Object& component,
                                                                           MethodsTypes allowMethods, bool staticOnly) {
    // Uses the object's dynamic type, so a component held by a base reference lists its own
    // methods.
    const InvokableType* type = InvokeRegistry::Find(typeid(component));
    if (!type) return {};
    return GetValidMethods(*type, allowMethods, staticOnly);
}

}  // namespace DevTools
