#pragma once

#include <vector>

#include "engine/render/IRenderBackend.h"

namespace engine::detail {

/// Queue at and above which materials blend and are drawn after the opaque ones.
constexpr int kTransparentQueue = 2500;

/// The draw items a camera view draws, in drawing order: those with a live mesh, material and supported shader
/// on a layer the view renders; opaque first in the order given, then blended ones by queue, sorting order and
/// far to near.
std::vector<const DrawItem*> DrawOrder(const CameraView& view, const std::vector<DrawItem>& items);
/// The same order into out (cleared first; a kept list allocates nothing).
void DrawOrder(const CameraView& view, const std::vector<DrawItem>& items, std::vector<const DrawItem*>& out);

}  // namespace engine::detail
