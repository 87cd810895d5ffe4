#pragma once

#include <typeindex>
#include <typeinfo>

namespace engine {

namespace detail {
/// Registered order of a type, or fallback when none was set.
int LookupExecutionOrder(std::type_index type, int fallback);
/// Registers the order of a type.
void StoreExecutionOrder(std::type_index type, int order);
}  // namespace detail

/// Sets the execution order of component class T (lower runs first; default 0, or T::kExecutionOrder when the
/// class declares one). Applies to components added afterwards, for every hook and for OnStarted.
template <class T>
void SetExecutionOrder(int order) {
    detail::StoreExecutionOrder(typeid(T), order);
}

/// Execution order that a new T gets.
template <class T>
int ExecutionOrderOf() {
    int fallback = 0;
    if constexpr (requires { T::kExecutionOrder; }) fallback = T::kExecutionOrder;
    return detail::LookupExecutionOrder(typeid(T), fallback);
}

}  // namespace engine
