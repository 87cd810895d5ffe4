/*
 * Holds the process-wide table of invokable types, found by qualified name or by C++ type. Add
 * fills both maps, and the Find overloads return null for an unknown key.
 */
#include "dev_tools/invoker/InvokeRegistry.h"

#include <map>

#include "dev_tools/invoker/MethodsTypes.h"
#include "engine/core/Engine.h"

namespace DevTools {
namespace {

struct Table {
    // Owns the entries; std::less<> allows lookup by string_view without building a string.
    std::map<std::string, std::unique_ptr<InvokableType>, std::less<>> byName;
    // Points into byName's entries without owning them.
    std::map<std::type_index, InvokableType*> byType;
};

Table& GetTable() {
    // Created on first use, so registration works even during static initialization.
    static Table table;
    return table;
}

}  // namespace

InvokableType& InvokeRegistry::Add(std::string_view qualifiedName, std::type_index type) {
    auto& table = GetTable();
    auto entry = std::make_unique<InvokableType>();
    entry->name = std::string(qualifiedName);
    InvokableType* raw = entry.get();
    // Adding a name again destroys its previous entry, so pointers to that one must not be kept.
    table.byName[entry->name] = std::move(entry);
    table.byType[type] = raw;
    return *raw;
}

const InvokableType* InvokeRegistry::Find(std::string_view qualifiedName) {
    auto& table = GetTable();
    const auto found = table.byName.find(qualifiedName);
    return found == table.byName.end() ? nullptr : found->second.get();
}

const InvokableType* InvokeRegistry::Find(std::type_index type) {
    auto& table = GetTable();
    const auto found = table.byType.find(type);
    return found == table.byType.end() ? nullptr : found->second;
}

CallStates CallStatesUtils::CurrentState() {
    // A current engine instance means play mode.
    return engine::Engine::Current() ? CallStates::PlayMode : CallStates::EditorMode;
}

}  // namespace DevTools
