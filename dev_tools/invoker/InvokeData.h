#pragma once

#include <any>
#include <string>
#include <vector>

#include "dev_tools/invoker/ArgumentData.h"
#include "dev_tools/invoker/InvokeRegistry.h"
#include "dev_tools/invoker/MethodsTypes.h"

namespace DevTools {

/// One authored method call that survives serialization: the target component's type and index on a scene object
/// (or an authored asset), the method or accessor name, and the arguments as typed texts.
class InvokeData {
public:
    MethodsTypes allowedMethods = MethodsTypes::Public | MethodsTypes::Static | MethodsTypes::Properties;
    CallStates callState = CallStates::EditorMode | CallStates::PlayMode;
    std::string componentAssemblyQualifiedName;
    int componentIndex = 0;
    std::string methodName;  ///< accessors with their "get_" / "set_" prefix
    std::vector<ArgumentData> argumentsData;
    /// Default target (not serialized, not copied).
    InvokeTarget ObjectInstance;

    InvokeData() = default;
    InvokeData(MethodsTypes allowed, CallStates state, std::string typeName, int index, std::string method,
               const std::vector<ArgumentInfo>& arguments);
    /// A deep copy without the default target.
    InvokeData(const InvokeData& other);
    InvokeData& operator=(const InvokeData& other);

    /// A shared instance with the defaults.
    static const InvokeData& Default();

    /// Both the type name and the method name are set.
    bool HasAssignedMethod() const { return !componentAssemblyQualifiedName.empty() && !methodName.empty(); }

    /// Runs on ObjectInstance.
    void Invoke(bool catchExceptions, bool logExceptions);
    /// Runs on a scene object or a component (the component at componentIndex of the named type on its object).
    void Invoke(engine::Object* objectInstance, bool catchExceptions, bool logExceptions);
    /// Runs on an authored asset.
    void Invoke(engine::DataAsset* asset, bool catchExceptions, bool logExceptions);
    /// Runs a static method of the given type.
    void Invoke(const InvokableType& type, bool catchExceptions, bool logExceptions);

    /// The qualified type of each argument (an unknown name gives "void").
    std::vector<std::string> GetArgumentsTypes() const;
    /// Each argument read from its text; throws when a type has no serializer.
    std::vector<std::any> GetInvokeParameters() const;

private:
    void Run(const InvokeTarget& target, const InvokableType* staticType, bool catchExceptions, bool logExceptions);
    void Call(const InvokeTarget& target, const InvokableType* staticType);
};

/// Several calls run in list order.
class InvokesList {
public:
    std::vector<InvokeData> list;

    /// The list is not empty.
    bool ContainsData() const { return !list.empty(); }
    void Add(InvokeData invokeData) { list.push_back(std::move(invokeData)); }
    void Invoke(engine::Object* objectInstance, bool catchExceptions, bool logExceptions) {
        for (auto& data : list) data.Invoke(objectInstance, catchExceptions, logExceptions);
    }
    void Invoke(const InvokableType& type, bool catchExceptions, bool logExceptions) {
        for (auto& data : list) data.Invoke(type, catchExceptions, logExceptions);
    }
};

/// Finds a method by name and parameter types on a type, then on each registered base in turn; null when none.
const InvokableMethod* FindInvokableMethod(const InvokableType& type, const std::string& name,
                                           const std::vector<std::string>& parameterTypes,
                                           const InvokableType** declaringType = nullptr);

}  // namespace DevTools
