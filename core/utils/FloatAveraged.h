/*
 * Supplies the float sum and the division by an integer count for the Averaged base, whose
 * constructors it inherits.
 */
#pragma once

#include "core/utils/Averaged.h"

namespace Quendal::Utils::Averaged {

/// Moving average of floats.
class FloatAveraged final : public Averaged<float> {
public:
    using Averaged<float>::Averaged;

protected:
    float Add(float a, float b) const override { return a + b; }
    float Divide(float a, int b) const override { return a / static_cast<float>(b); }
};

}  // namespace Quendal::Utils::Averaged
