#pragma once

// Matchers for colours in tests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"

namespace engine::test {

/// Every channel of actual within tolerance of expected; the failure message prints both.
inline ::testing::AssertionResult ColorNear(const Color& actual, const Color& expected, float tolerance) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << "), expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ") within " << tolerance;
}

}  // namespace engine::test
