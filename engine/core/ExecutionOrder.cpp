/*
 * Holds one process-wide table from component type to execution order; a later store replaces the
 * earlier one, and types without an entry get the caller's fallback.
 */
#include "engine/core/ExecutionOrder.h"

#include <unordered_map>

namespace engine::detail {

namespace {
std::unordered_map<std::type_index, int>& Orders() {
    // Built on first call, so it also works during static initialisation.
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}
}  // namespace

int LookupExecutionOrder(std::type_index type, int fallback) {
    const auto& orders = Orders();
    const auto it = orders.find(type);
    return it == orders.end() ? fallback : it->second;
}

void StoreExecutionOrder(std::type_index type, int order) { Orders()[type] = order; }

}  // namespace engine::detail
