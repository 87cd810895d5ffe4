/*
 * Supplies the vector addition and the division by a count that the generic Averaged base leaves
 * to its subclasses.
 */
#pragma once

#include "core/utils/Averaged.h"
#include "engine/math/Vector3.h"

namespace Quendal::Utils::Averaged {

/// Moving average of 3D vectors, per component.
class Vector3Averaged final : public Averaged<engine::Vector3> {
public:
    using Averaged<engine::Vector3>::Averaged;

protected:
    engine::Vector3 Add(engine::Vector3 a, engine::Vector3 b) const override { return a + b; }
    // b must not be 0; (3, 6, 9) over 3 gives (1, 2, 3).
    engine::Vector3 Divide(engine::Vector3 a, int b) const override { return a / static_cast<float>(b); }
};

}  // namespace Quendal::Utils::Averaged
