#pragma once

#include <string>

#include "engine/core/TypeName.h"

namespace Quendal::Utils::detail {

/// Full, readable name of T ("Game::GlobalManager"), used in log lines and as object names.
template <class T>
std::string TypeFullName() {
    return engine::TypeName<T>();
}

}  // namespace Quendal::Utils::detail
