#pragma once

#include <functional>

#include "engine/math/Vector3.h"

namespace engine {
class PaintableModel;
}

namespace engine::detail {

struct PaintSurface;

/// Runs paint on every activated paintable texture of group `group` on every model whose world box comes
/// within `reach` of the segment a..b (only `only` when set), then raises each texture's OnModified once.
/// Returns the texels changed.
int PaintNearby(bool preview, int group, const PaintableModel* only, const Vector3& a, const Vector3& b, float reach,
                const std::function<int(const PaintSurface&)>& paint);

}  // namespace engine::detail
