#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Component;
}

namespace engine::detail {

/// Sends a point hit (no previous point, or not connecting) or a line hit from the previous point to every hit
/// receiver on the component's object.
void DispatchHit(const Component& from, bool preview, float pressure, const std::optional<Vector3>& previous,
                 bool connect, const Vector3& point, const Quaternion& rotation);

}  // namespace engine::detail
