#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Quendal::Utils::detail {

/// Full, readable name of T ("Game::GlobalManager"), used in log lines and as object names.
template <class T>
std::string TypeFullName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
}

}  // namespace Quendal::Utils::detail
