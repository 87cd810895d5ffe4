#pragma once

namespace DevTools {

/// Which methods an authoring tool offers for a call (flags).
enum class MethodsTypes : int { None = 0, Public = 1, NonPublic = 2, Static = 4, NonVoidReturn = 8, Properties = 16 };

/// When a call may run (flags).
enum class CallStates : int { None = 0, EditorMode = 1, PlayMode = 2 };

/// Which members a method search takes (flags).
enum class BindingFlags : int { None = 0, Instance = 4, Static = 8, Public = 16, NonPublic = 32 };

constexpr MethodsTypes operator|(MethodsTypes a, MethodsTypes b) {
    return static_cast<MethodsTypes>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CallStates operator|(CallStates a, CallStates b) {
    return static_cast<CallStates>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return static_cast<BindingFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

/// Flag tests of MethodsTypes.
class MethodTypeUtils {
public:
    /// True when the two sets share a bit.
    static constexpr bool IsMethodTypeSelected(MethodsTypes allowed, MethodsTypes compareTo) {
        return (static_cast<int>(allowed) & static_cast<int>(compareTo)) != 0;
    }
    /// Instance members always; static ones with Static; non-public ones with NonPublic; public ones with Public or
    /// when NonPublic is not set.
    static constexpr BindingFlags GetBindingFlags(MethodsTypes allowed) {
        BindingFlags flags = BindingFlags::Instance;
        flags = AppendBindingFlagIfSelected(flags, BindingFlags::Static, MethodsTypes::Static, allowed);
        flags = AppendBindingFlagIfSelected(flags, BindingFlags::NonPublic, MethodsTypes::NonPublic, allowed);
        if (IsMethodTypeSelected(allowed, MethodsTypes::Public) ||
            !IsMethodTypeSelected(allowed, MethodsTypes::NonPublic))
            flags = flags | BindingFlags::Public;
        return flags;
    }
    /// Adds Public when neither Public nor NonPublic is set.
    static constexpr MethodsTypes ForceAddVisibilityFlag(MethodsTypes allowed) {
        if (!IsMethodTypeSelected(allowed, MethodsTypes::Public | MethodsTypes::NonPublic))
            return allowed | MethodsTypes::Public;
        return allowed;
    }
    /// flags with flag added when methodType is in allowed.
    static constexpr BindingFlags AppendBindingFlagIfSelected(BindingFlags flags, BindingFlags flag,
                                                              MethodsTypes methodType, MethodsTypes allowed) {
        return IsMethodTypeSelected(allowed, methodType) ? flags | flag : flags;
    }
};

/// Flag tests of CallStates.
class CallStatesUtils {
public:
    /// True when the two sets share a bit.
    static constexpr bool IsCallStateSelected(CallStates allowed, CallStates compareTo) {
        return (static_cast<int>(allowed) & static_cast<int>(compareTo)) != 0;
    }
    /// PlayMode while an engine runs, else EditorMode.
    static CallStates CurrentState();
};

}  // namespace DevTools
