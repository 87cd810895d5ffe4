#pragma once

#include <string>

/// Marks a field whose change in the authoring tools calls the named method without arguments.
struct OnChangedCallAttribute {
    std::string methodName;  ///< method to call
};
