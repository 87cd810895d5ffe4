#pragma once

namespace DevTools {

/// A data type a game adds with its own set-up.
class ICustomDataType {
public:
    virtual ~ICustomDataType() = default;
    virtual void Initialize() = 0;
};

/// Runs the set-up of the custom data types; the game defines none, so there is nothing to run. The invoker calls
/// it before every call, so a game that adds some hooks them in here.
class CustomDataTypeHelper {
public:
    static void Initialize() {}
};

}  // namespace DevTools
