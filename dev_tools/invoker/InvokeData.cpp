/*
 * Turns stored call descriptions into real method calls. Each Invoke overload goes through Run,
 * which checks the play or edit state and decides where exceptions go, and then Call, which
 * resolves the target's registered type, looks the method up with FindInvokableMethod, reads the
 * arguments from text and calls through the registry entry. Nothing is kept between calls, so
 * types have to be registered before a call runs, and every call repeats the lookup.
 */
#include "dev_tools/invoker/InvokeData.h"

#include <stdexcept>

#include "dev_tools/invoker/SceneObjectHelper.h"
#include "dev_tools/typed_values/CustomDataTypeHelper.h"
#include "dev_tools/typed_values/DataTypeSerialization.h"
#include "engine/io/Log.h"

namespace DevTools {

ArgumentData::ArgumentData(std::string typeName, std::string name)
    : dataType(std::move(typeName)), argName(std::move(name)) {
    // Reads the dataType member, since the typeName parameter has already been moved from.
    serializedValue = DataTypeSerialization::GetDefaultSerializedValue(dataType);
}

InvokeData::InvokeData(MethodsTypes allowed, CallStates state, std::string typeName, int index, std::string method,
                       const std::vector<ArgumentInfo>& arguments)
    : allowedMethods(allowed),
      callState(state),
      componentAssemblyQualifiedName(std::move(typeName)),
      componentIndex(index),
      methodName(std::move(method)) {
    // Goes through the two-string ArgumentData constructor, so each argument starts with its
    // type's default text.
    for (const ArgumentInfo& info : arguments) argumentsData.emplace_back(info.DataType, info.ArgName);
}

// ObjectInstance is left out, so the copy starts with null targets. A new serialized field has to
// be added here and in operator= alike, or copies lose it silently.
InvokeData::InvokeData(const InvokeData& other)
    : allowedMethods(other.allowedMethods),
      callState(other.callState),
      componentAssemblyQualifiedName(other.componentAssemblyQualifiedName),
      componentIndex(other.componentIndex),
      methodName(other.methodName),
      argumentsData(other.argumentsData) {}

// The object assigned to keeps its own ObjectInstance; neither the other's target nor null
// replaces it.
InvokeData& InvokeData::operator=(const InvokeData& other) {
    if (this != &other) {
        allowedMethods = other.allowedMethods;
        callState = other.callState;
        componentAssemblyQualifiedName = other.componentAssemblyQualifiedName;
        componentIndex = other.componentIndex;
        methodName = other.methodName;
        argumentsData = other.argumentsData;
    }
    return *this;
}

const InvokeData& InvokeData::Default() {
    static const InvokeData instance;
    return instance;
}

std::vector<std::string> InvokeData::GetArgumentsTypes() const {
    std::vector<std::string> types;
    // Keeps argument order, because the lookup compares these names with the parameter types
    // position by position.
    for (const auto& argument : argumentsData)
        types.push_back(SupportedDataTypes::GetDataType(argument.dataType).Type());
    return types;
}

std::vector<std::any> InvokeData::GetInvokeParameters() const {
    std::vector<std::any> values;
    for (const auto& argument : argumentsData) {
        IDataTypeSerializer* serializer = DataTypeSerialization::GetDataTypeSerializer(argument.dataType);
        // Stops at the first unreadable type, so a method is not called with a shortened argument
        // list.
        if (!serializer) throw std::runtime_error("No serializer for argument type '" + argument.dataType + "'");
        values.push_back(serializer->Deserialize(argument.serializedValue));
    }
    return values;
}

void InvokeData::Invoke(bool catchExceptions, bool logExceptions) {
    Run(ObjectInstance, nullptr, catchExceptions, logExceptions);
}

void InvokeData::Invoke(engine::Object* objectInstance, bool catchExceptions, bool logExceptions) {
    // InvokeTarget is filled by position, object first and asset second.
    Run({objectInstance, nullptr}, nullptr, catchExceptions, logExceptions);
}

void InvokeData::Invoke(engine::DataAsset* asset, bool catchExceptions, bool logExceptions) {
    Run({nullptr, asset}, nullptr, catchExceptions, logExceptions);
}

void InvokeData::Invoke(const InvokableType& type, bool catchExceptions, bool logExceptions) {
    // With an empty target the cast gives null, so an instance method found on the type ends in
    // the "not found" error and only static ones run.
    Run({}, &type, catchExceptions, logExceptions);
}

void InvokeData::Run(const InvokeTarget& target, const InvokableType* staticType, bool catchExceptions,
                     bool logExceptions) {
    // A call outside its state or without a method is skipped silently, even when catchExceptions
    // is false.
    if (!CallStatesUtils::IsCallStateSelected(callState, CallStatesUtils::CurrentState()) || !HasAssignedMethod())
        return;
    CustomDataTypeHelper::Initialize();
    if (!catchExceptions) {
        Call(target, staticType);
        return;
    }
    // Only std::exception and its subclasses are held back; anything else thrown still reaches the
    // caller.
    try {
        Call(target, staticType);
    } catch (const std::exception& e) {
        if (logExceptions) engine::Log::Exception(e);
    }
}

// Types are compared as exact strings without conversions, so an "std::int32_t" argument does not
// match a float parameter. The nearest type in the base chain wins, and within one type plain
// methods come before accessors. declaringType is written only on success.
const InvokableMethod* FindInvokableMethod(const InvokableType& type, const std::string& name,
                                           const std::vector<std::string>& parameterTypes,
                                           const InvokableType** declaringType) {
    auto matches = [&](const InvokableMethod& method) {
        if (method.name != name || method.parameters.size() != parameterTypes.size()) return false;
        for (std::size_t i = 0; i < parameterTypes.size(); ++i)
            if (method.parameters[i].typeName != parameterTypes[i]) return false;
        return true;
    };
    int depth = 0;  // guards against a registration cycle
    for (const InvokableType* current = &type; current && depth < 64;
         current = InvokeRegistry::BaseOf(*current), ++depth) {
        const InvokableMethod* found = nullptr;
        for (const auto& method : current->methods)
            if (!found && matches(*method)) found = method.get();
        for (const auto& property : current->properties) {
            if (!found && property.getter && matches(*property.getter)) found = property.getter.get();
            if (!found && property.setter && matches(*property.setter)) found = property.setter.get();
        }
        if (found) {
            if (declaringType) *declaringType = current;
            return found;
        }
    }
    return nullptr;
}

// An unknown type, a bad index, a signature mismatch and a failed cast all end in the same "not
// found" error.
void InvokeData::Call(const InvokeTarget& target, const InvokableType* staticType) {
    // The target: the asset itself, or the item at componentIndex among those of the named type (the scene object
    // itself counts when its own type matches).
    const InvokableType* type = staticType;
    InvokeTarget found;
    if (!staticType) {
        if (target.asset) {
            // Uses the asset's dynamic type; the stored type name and index play no part in
            // choosing an asset.
            type = InvokeRegistry::Find(typeid(*target.asset));
            found = target;
        } else {
            int seen = 0;
            for (engine::Object* item : SceneObjectHelper::GetObjectComponents(target.object)) {
                const InvokableType* itemType = InvokeRegistry::Find(typeid(*item));
                // Names must be equal, so a component of a derived type is not counted under its
                // base's name.
                if (!itemType || itemType->name != componentAssemblyQualifiedName) continue;
                // Counts matching items only. For index 1 and two matches, the first compares 0
                // with 1 and the second 1 with 1. An index past the end leaves type null.
                if (seen++ == componentIndex) {
                    type = itemType;
                    found.object = item;
                    break;
                }
            }
        }
    }
    const InvokableType* declaring = nullptr;
    const InvokableMethod* method =
            type ? FindInvokableMethod(*type, methodName, GetArgumentsTypes(), &declaring) : nullptr;
    // A method declared on a base type is called on the base's view of the object.
    void* self = method && !method->isStatic && declaring && declaring->cast ? declaring->cast(found) : nullptr;
    if (!method || (!method->isStatic && !self))
        throw std::runtime_error("Method '" + methodName + "' not found for type '" + componentAssemblyQualifiedName +
                                 "'");
    // Read outside the try below, so a conversion error keeps its own text without the invocation
    // prefix.
    std::vector<std::any> arguments = GetInvokeParameters();
    std::any result;
    // Errors from the call, including a std::bad_any_cast for an argument, become a runtime_error
    // that keeps the original message after the prefix.
    try {
        result = method->call(self, arguments);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Exception has been thrown by the target of an invocation: ") + e.what());
    }
    // A void call returns an empty std::any, which must not reach a serializer. A result type
    // without a serializer is logged as its name in parentheses.
    if (method->returnType != kVoidTypeName) {
        IDataTypeSerializer* serializer = DataTypeSerialization::GetDataTypeSerializer(method->returnType);
        engine::Log::Info(serializer ? serializer->Serialize(result) : "(" + method->returnType + ")");
    }
}

}  // namespace DevTools
