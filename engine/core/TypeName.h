#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The readable name of a type as the source spells it ("Game::GlobalManager"), for log lines and messages; the
/// compiler's own name when it cannot be demangled.
std::string TypeName(const std::type_info& type);

/// The readable name of T.
template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
