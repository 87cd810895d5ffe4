#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

/// Where the authoring tools look for a reference field's value.
enum class AutoPropertyMode { Children = 0, Parent = 1, Scene = 2, Asset = 3, Any = 4, Self = 5 };

/// Marks a reference field that the authoring tools fill in automatically; no run-time behaviour.
struct AutoPropertyAttribute {
    AutoPropertyMode Mode = AutoPropertyMode::Children;    ///< where to search
    std::string PredicateMethodName;                       ///< named filter method, empty for none
    std::type_index PredicateMethodTarget = typeid(void);  ///< type declaring the filter method
    bool AllowEmpty = false;                               ///< whether the field may stay empty
};
