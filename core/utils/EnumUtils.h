#pragma once

#include <type_traits>

/// Bit-set tests on flag enums and integers.
class EnumUtils {
    template <typename E, bool = std::is_enum_v<E>>
    struct Underlying {
        using type = E;
    };
    template <typename E>
    struct Underlying<E, true> {
        using type = std::underlying_type_t<E>;
    };

public:
    /// True when either value holds every bit of the other (zero is held by every value).
    template <typename E>
    requires(std::is_enum_v<E> || std::is_integral_v<E>) static bool HasAnyFlag(E flag, E other) {
        using U = std::make_unsigned_t<typename Underlying<E>::type>;
        const U a = static_cast<U>(flag), b = static_cast<U>(other);
        return (a & b) == b || (b & a) == a;
    }
};
