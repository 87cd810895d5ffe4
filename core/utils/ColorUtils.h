#pragma once

#include <algorithm>

#include "engine/math/Color.h"

/// Per-channel colour operations.
class ColorUtils {
public:
    /// Per channel (r, g, b, a) the larger value.
    static engine::Color Max(engine::Color c1, engine::Color c2) {
        return {std::max(c1.r, c2.r), std::max(c1.g, c2.g), std::max(c1.b, c2.b), std::max(c1.a, c2.a)};
    }
    /// Per channel the smaller value.
    static engine::Color Min(engine::Color c1, engine::Color c2) {
        return {std::min(c1.r, c2.r), std::min(c1.g, c2.g), std::min(c1.b, c2.b), std::min(c1.a, c2.a)};
    }
};
