/*
 * Keeps the process-wide tables of component types and enum names, and uses them to write and read
 * fields and to call methods by name. Registration goes through Add, which creates an empty entry
 * for the templates in the header to fill. The saving, loading and calling code then finds an
 * entry by name or by C++ type and runs its stored functions. The tables have no locking.
 */
#include "engine/content/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/io/Log.h"
#include "engine/io/SafeCall.h"

namespace engine {

namespace {

struct Tables {
    // Types are kept in stable nodes: ComponentType pointers handed out stay valid when others register.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    // Points into the entries owned by byName, so a type must leave this map whenever its entry is
    // destroyed.
    std::unordered_map<std::type_index, ComponentType*> byType;
    std::map<std::string, std::vector<std::pair<std::string, long long>>, std::less<>> enums;
};

Tables& GetTables() {
    // Built on the first call, so registration does not depend on the order in which other statics
    // are initialized.
    static Tables tables;
    return tables;
}

}  // namespace

// Overloads share a name; this gives the one registered first.
const ComponentMethod* ComponentType::FindMethod(std::string_view name) const {
    for (const auto& method : _methods)
        if (method.name == name) return &method;
    return nullptr;
}

const ComponentField* ComponentType::FindField(std::string_view name) const {
    for (const auto& field : _fields)
        if (field.name == name) return &field;
    return nullptr;
}

void ComponentType::WriteFields(const Component& component, Json& out, JsonWriteContext& context) const {
    out = Json::object();
    auto& members = out.get_ref<Json::object_t&>();
    members.reserve(_fields.size());
    // Members are appended in field order, without a search for an existing key.
    for (const auto& field : _fields) field.write(component, members.emplace_back(field.name, Json()).second, context);
}

void ComponentType::ReadFields(Component& component, const Json& in, JsonReadContext& context) const {
    if (!in.is_object()) {
        context.WrongType("an object of fields", in);
        return;
    }
    for (const auto& field : _fields) {
        auto it = in.find(field.name);
        // A missing key leaves the field as it is, so defaults set by the constructor survive.
        if (it == in.end()) continue;
        JsonReadContext::Scope scope(context, field.name);
        field.read(component, *it, context);
    }
    if (!context.warnUnknownKeys) return;
    for (const auto& item : in.items()) {
        const std::string& key = item.key();
        const bool known =
                std::any_of(_fields.begin(), _fields.end(), [&](const ComponentField& f) { return f.name == key; });
        if (known) continue;
        JsonReadContext::Scope scope(context, key);
        context.Warn("unknown key \"" + key + "\" ignored (" + _name + " has no such field)");
    }
}

ComponentType& ComponentRegistry::Add(std::string_view name, std::type_index type) {
    auto& tables = GetTables();
    // A type registered again under another name moves to the new name.
    if (auto old = tables.byType.find(type); old != tables.byType.end() && old->second->_name != name) {
        // For example, a class registered as "Door" and then as "Gate" is no longer found under
        // "Door".
        tables.byName.erase(old->second->_name);
        tables.byType.erase(old);
    }
    auto& slot = tables.byName[std::string(name)];
    if (slot && slot->_type != type) {
        Log::Warning("Component type name \"" + std::string(name) +
                     "\" registered for a second class; the new one wins");
        // The earlier class loses its name and its entry, so its lookup by type must go too or it
        // would point at the object destroyed below.
        tables.byType.erase(slot->_type);
    }
    // Starting from an empty entry keeps a repeated registration from doubling fields and methods.
    // It also destroys the previous entry of this name, so pointers to that one must not be used
    // afterwards.
    slot = std::make_unique<ComponentType>();
    slot->_name = std::string(name);
    slot->_type = type;
    tables.byType[type] = slot.get();
    return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& tables = GetTables();
    auto it = tables.byName.find(name);
    return it == tables.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& tables = GetTables();
    auto it = tables.byType.find(type);
    return it == tables.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> types;
    // The map is ordered by name, which makes the result sorted.
    for (const auto& [name, type] : GetTables().byName) types.push_back(type.get());
    return types;
}

void ComponentRegistry::AddEnum(std::string_view name, std::vector<std::pair<std::string, long long>> values) {
    // A second registration under the same name replaces the whole list of values.
    GetTables().enums.insert_or_assign(std::string(name), std::move(values));
}

std::vector<std::pair<std::string, long long>> ComponentRegistry::EnumValues(std::string_view enumName) {
    auto& enums = GetTables().enums;
    auto it = enums.find(enumName);
    return it == enums.end() ? std::vector<std::pair<std::string, long long>>{} : it->second;
}

std::vector<std::string> ComponentRegistry::EnumTypes() {
    std::vector<std::string> names;
    for (const auto& [name, values] : GetTables().enums) names.push_back(name);
    return names;
}

bool ComponentRegistry::Invoke(Component& component, std::string_view method,
                               std::span<const MethodArgument> arguments) {
    // Looked up by the component's dynamic class, which must be registered itself; a registered
    // base class is not enough.
    const ComponentType* type = FindFor(component);
    if (!type) {
        Log::Warning("Cannot call \"" + std::string(method) + "\": the component's type is not registered", &component);
        return false;
    }
    // Looked up ahead of the calls to tell an unknown name from arguments that do not fit; the
    // last warning also takes its argument count from this first overload.
    const ComponentMethod* info = type->FindMethod(method);
    if (!info) {
        Log::Warning("Cannot call \"" + std::string(method) + "\": " + type->Name() + " has no such callable method",
                     &component);
        return false;
    }
    bool called = false;
    // Overloads share the name: the first whose argument fits is called.
    for (const ComponentMethod& candidate : type->Methods()) {
        // Registration order decides between overloads. A float parameter also accepts an int, so
        // with overloads for float and then int, an int argument calls the float one; a float
        // argument never fits an int parameter.
        if (candidate.name != method) continue;
        // A method that throws ends the search, since trying another overload could repeat work
        // already done.
        if (!SafeCall(&component, [&] { called = candidate.invoke(component, arguments); })) return false;
        if (called) return true;
    }
    Log::Warning("Cannot call " + type->Name() + "." + info->name + ": it takes " + std::to_string(info->arity) +
                         " argument(s) of another type than given",
                 &component);
    return false;
}

}  // namespace engine
