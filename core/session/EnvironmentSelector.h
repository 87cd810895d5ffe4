#pragma once

#include "engine/content/JsonMapper.h"

namespace Game {

/// An authored choice of one salon environment by its index.
struct EnvironmentSelector {
    int environmentIndex = 0;

    ENGINE_FIELDS(EnvironmentSelector, environmentIndex)
};

}  // namespace Game
